#pragma once
// The UI's engine system. In AfterUpdate (after every frame update) it lays the UI out and
// delivers the pointer: a press goes to the topmost element under it that takes pointers (the
// nearest pointer handlers at or above the graphic hit), its release goes to that same element
// wherever it happens, and a drag moves the scroll list under the press. In the render phase
// its 2D layer draws every canvas of the current scene.
//
// Typed text comes from the platform: the app passes SDL events to HandleSdlEvent (or text and
// keys to HandleTextInput / HandleKey) and the focused input field receives them.
//
//   engine.AddSystem<engine::UISystem>();
//   window loop: if (ui->HandleSdlEvent(e)) continue;
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/system.h"
#include "engine/ui/ui_painter.h"

union SDL_Event;

namespace engine {

class TextField;

class UISystem : public System {
 public:
  // The 2D layer order of the UI (above particles and the like, which use lower orders).
  static constexpr int kLayerOrder = 100;

  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  void AfterUpdate(float dt) override;
  void OnSceneUnloading(Scene& scene) override;

  enum class Key { Backspace, Return, Escape };
  void HandleTextInput(std::string_view utf8);
  void HandleKey(Key key);
  // Text input and the editing keys; true when the event was for the UI.
  bool HandleSdlEvent(const SDL_Event& e);

  // The object that holds the current press (nullptr when none).
  SceneObject* pressed() const { return press_.get(); }

  // Collects the current scene's UI into `painter` (the 2D layer does this every frame).
  static void PaintScene(const Scene& scene, UIPainter& painter);
  // Lays the scene's UI out and renders the text of every label it shows, drawing nothing: the
  // fonts are opened and the texts rendered ahead of the first frame (while the window opens).
  // Texts that change before they are drawn are rendered again then.
  static void RenderTextsAhead(const Scene& scene);

 private:
  TextField* FocusedField() const;
  void Press(Scene& scene, Vec2 p);
  void Release(Scene& scene, Vec2 p);
  void SetHeld(SceneObject* o, bool held);

  int layer_ = -1;
  UIPainter painter_;
  Ref<SceneObject> press_;
  Ref<SceneObject> drag_;
  Vec2 last_{0.0f};
};

}  // namespace engine
