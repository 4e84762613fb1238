#pragma once
// Small builders for the scenes' UI: panels, buttons, labels and pictures on a canvas, in the
// art kit's pictures and sounds and the game's own palette. Every element gets the name it is
// given, so scripts can `click` it and the `ui` dump can list it; names must be unique in a
// scene.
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

namespace engine {
class SoundSource;
}
namespace Brimvale {
class UICoinScript;
}

namespace scenes::kit {

// Layout pixels (origin bottom left) as an anchored position on the canvas's centre.
inline engine::Vec2 At(float x, float y) { return {x - 540.0f, y - 960.0f}; }

// A friendly palette that reads: every caption reaches 4.5:1 against its backing (white on
// the deep colours, ink on the light ones), and the HUD's pills are dark enough for white over
// any floor.
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0.22f, 0.2f, 0.3f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr engine::Color kGreen{0.07f, 0.44f, 0.2f, 1.0f};
inline constexpr engine::Color kBlue{0.1f, 0.38f, 0.78f, 1.0f};
inline constexpr engine::Color kOrange{1.0f, 0.6f, 0.2f, 1.0f};
inline constexpr engine::Color kPink{0.78f, 0.18f, 0.44f, 1.0f};
inline constexpr engine::Color kPurple{0.45f, 0.3f, 0.8f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr engine::Color kGrey{0.4f, 0.42f, 0.48f, 1.0f};
inline constexpr engine::Color kShade{0.1f, 0.08f, 0.2f, 0.55f};
inline constexpr engine::Color kPill{0.12f, 0.1f, 0.25f, 0.88f};

// The caption colour that reads best on `backing`: white or ink.
engine::Color CaptionOn(engine::Color backing);

// Template paths the scenes register in code.
inline constexpr const char* kCoinTemplate = "Framework/Prefab/CoinObj";
inline constexpr const char* kReviewTemplate = "Framework/Prefab/GameReview";
inline constexpr const char* kItemFrameTemplate = "Framework/Prefab/ItemFrame";

// A bare element (a UIBox) at an anchored position with centred anchors and pivot.
engine::SceneObject* Element(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                             engine::Vec2 pos, engine::Vec2 size);
// An element stretched over its whole parent.
engine::SceneObject* Fill(engine::Scene& scene, std::string name, engine::SceneObject* parent);

// A picture by resource path (empty: a plain tinted shape).
engine::Image* Picture(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                       engine::Vec2 pos, engine::Vec2 size, std::string_view picture,
                       engine::Color tint = kWhite);
// A rounded panel (the art kit's nine-sliced panel), tinted.
engine::SceneObject* Panel(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           engine::Vec2 pos, engine::Vec2 size, engine::Color tint = kCream);
// A text label; pointer presses pass through it unless it is made a button.
engine::TextLabel* Label(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                    engine::Vec2 pos, engine::Vec2 size, std::string text, int fontSize,
                    engine::Color color = kInk,
                    engine::TextAlign align = engine::TextAlign::Middle);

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
inline constexpr const char* kMainTune = "Sound/MainTune";
inline constexpr const char* kRewardTune = "Sound/RewardTune";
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

}  // namespace scenes::kit
