#pragma once
// Small builders for the scenes' UI: buttons, the coin counter, sounds, the tune and the
// templates the scenes register, over the panels, labels and pictures of framework/ui/ui_elements.h
// in the art kit's pictures and sounds and the palette (framework/ui/palette.h). Every
// element gets the name it is given, so scripts can `click` it and the `ui` dump can list it;
// names must be unique in a scene.
//
//   SceneObject* panel = kit::Panel(scene, "GameClearUI", canvas, {0, 0}, {900, 1100});
//   SceneObject* next = kit::TextButton(scene, "BtnNext", panel, {0, -300}, {600, 180},
//                                       "NEXT", kit::kGreen);
//   kit::Bind<Brimvale::BtnNextLvScript>(*next);   // PointerUpUI on release
//
// Positions are anchored positions: with the default centred anchors, pixels from the centre
// of the parent (the canvas is the 1080 x 1920 layout, so its centre is (540, 960)).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/ui/palette.h"
#include "framework/ui/ui_elements.h"

namespace engine {
class SoundSource;
}
namespace Brimvale {
class UICoinScript;
}

namespace kit {

// Template paths the scenes register in code.
inline constexpr const char* kCoinTemplate = "Framework/Prefab/CoinObj";
inline constexpr const char* kReviewTemplate = "Framework/Prefab/GameReview";
inline constexpr const char* kItemFrameTemplate = "Framework/Prefab/ItemFrame";

// The UI root every screen draws its 2D layer under, named "Canvas". Unlike
// engine::CreateUILayer it lays nothing out while the scene is built: the first frame does,
// so elements that start hidden keep their placement in the parent until they are shown.
engine::SceneObject* Canvas(engine::Scene& scene);

// A pressable element: a nine-sliced button picture in `tint`, a Button (darkens and shrinks
// while held) and a SoundSource with the button click. No caption.
engine::SceneObject* Button(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                            engine::Vec2 pos, engine::Vec2 size, engine::Color tint);
// A button with a centred caption (its label object is named name + "Text").
engine::SceneObject* TextButton(engine::Scene& scene, std::string name,
                                engine::SceneObject* parent, engine::Vec2 pos, engine::Vec2 size,
                                std::string caption, engine::Color tint, int fontSize = 64);
// Makes any element pressable (a Button) without changing how it looks.
engine::Button* MakePressable(engine::SceneObject& obj);

// Binds a named method of `target` to the element's pointer-up (adding a Button if it has no
// event trigger yet).
void BindPointerUp(engine::SceneObject& element, engine::Component* target,
                   const std::string& method);
// Adds T to the element and binds its PointerUpUI.
template <class T>
T* Bind(engine::SceneObject& element) {
  T* c = element.Attach<T>();
  BindPointerUp(element, c, "PointerUpUI");
  return c;
}

// The coin counter the scenes share: a pill with the coin picture (the fly-in's goal, returned
// through `icon`) and the total ("TxtCoin") kept by a UICoinScript.
Brimvale::UICoinScript* CoinCounter(engine::Scene& scene, engine::SceneObject* parent,
                                    engine::Vec2 pos, engine::SceneObject** icon);

// A sound source with the clip at `clip` (not playing).
engine::SoundSource* Sound(engine::SceneObject& obj, std::string_view clip);

// The scene's background tune (an object "Music"), under the effects: they play at full volume.
inline constexpr float kMusicVolume = 0.3f;
void Music(engine::Scene& scene, std::string_view tune);

// Turns its object about the screen's axis at a steady rate (the roulette's ray, the gacha's
// light): purely decorative.
class Spin : public engine::Component {
 public:
  float degreesPerSecond = 30.0f;
  void OnUpdate() override;
};

// Registers the templates above (idempotent): the flying coin, the review message box and the
// collection's item frame.
void RegisterUITemplates();

}  // namespace kit
