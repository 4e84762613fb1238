/*
 * Turns the frame's pointer state and SDL events into calls on UI elements, and paints the UI from
 * a Draw2D layer. A press stores two references, the pressed element and the scroll list around
 * it, which later frames use for drags and the release. Text and keys take a separate path to the
 * scene's focused field.
 */
#include "engine/ui/ui_system.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/render/draw2d.h"
#include "engine/ui/text_field.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The list is complete before the caller runs the first callback, so a handler that disables
// another one does not change who is called in that round.
std::vector<PointerListener*> Handlers(SceneObject& o) {
  std::vector<PointerListener*> out;
  for (auto* h : o.FindAll<PointerListener>())
    if (h->enabled()) out.push_back(h);
  return out;
}

// The nearest object at or above `o` with an enabled handler that `want` accepts.
template <class Want>
SceneObject* Nearest(SceneObject* o, Want want) {
  for (; o; o = o->parent())
    for (auto* h : o->FindAll<PointerListener>())
      if (h->enabled() && want(h)) return o;
  return nullptr;
}

bool Usable(SceneObject* o) {
  return o && o->liveInTree() && !o->destroyPending();
}

}  // namespace

UISystem::UISystem() {
  layer_ = Draw2D::AddLayer(kLayerOrder, [this] {
    Scene* scene = engine().scene();
    if (!scene) return;
    painter_.Clear();
    PaintScene(*scene, painter_);
    painter_.Submit();
  });
}

// The layer's callback captures this, so it must not outlive the system.
UISystem::~UISystem() {
  Draw2D::RemoveLayer(layer_);
}

void UISystem::PaintScene(const Scene& scene, UIPainter& painter) {
  ui_tree::Layout(scene);
  ui_tree::Paint(scene, painter, scene.engine() ? scene.engine()->total() : 0.0);
}

void UISystem::RenderTextsAhead(const Scene& scene) {
  UIPainter scratch;
  PaintScene(scene, scratch);
}

// Reaches disabled handlers too, unlike Handlers, so one switched off during a press still has its
// flag cleared on release.
void UISystem::SetHeld(SceneObject* o, bool held) {
  if (!o) return;
  for (auto* h : o->FindAll<PointerListener>()) h->held_ = held;
}

// Both targets come from the same hit: with a button inside a scroll list, the button takes the
// press and the list above it takes the drag.
void UISystem::Press(Scene& scene, Vec2 p) {
  SceneObject* hit = ui_tree::CastRay(scene, p);
  SceneObject* target = Nearest(hit, [](PointerListener*) { return true; });
  SceneObject* drag = Nearest(hit, [](PointerListener* h) { return dynamic_cast<ScrollList*>(h); });
  // A press anywhere but on the focused field ends its edit.
  if (TextField* f = FocusedField(); f && f->object() != target) f->Unfocus();
  press_ = target ? target->ref() : Ref<SceneObject>();
  drag_ = drag ? drag->ref() : Ref<SceneObject>();
  // Drags are measured from here: a press at y 100 with the pointer already at y 112 in the same
  // frame gives a first delta of 12.
  last_ = p;
  if (!target) return;
  SetHeld(target, true);
  for (auto* h : Handlers(*target)) h->OnPress(p);
}

void UISystem::Release(Scene& scene, Vec2 p) {
  SceneObject* target = press_.get();
  // Cleared before the handlers run, so pressed() is already nullptr inside OnRelease and the
  // early returns below leave no press behind.
  press_.reset();
  drag_.reset();
  if (!target) return;
  SetHeld(target, false);
  if (!Usable(target)) return;
  // Inside: the release lands on the pressed element or something drawn as part of it.
  SceneObject* hit = ui_tree::CastRay(scene, p);
  const bool inside = hit && (hit == target || hit->IsDescendantOf(target));
  // Keeps the object alive through the loop even if a handler lets go of the last other reference
  // to it.
  auto keep = target->shared_from_this();
  for (auto* h : Handlers(*target)) h->OnRelease(p, inside);
}

// Layout comes first so that hits are tested against current rectangles. Press, move and release
// are then handled in that order, so a quick tap within one frame still gets OnPress before
// OnRelease, and a last movement arrives before the release.
void UISystem::AfterUpdate(float) {
  Scene* scene = engine().scene();
  if (!scene) return;
  ui_tree::Layout(*scene);
  if (!Pointer::Busy()) return;
  if (Pointer::WentDown()) Press(*scene, Pointer::PressPosition());
  if (Pointer::IsDown() || Pointer::WentUp()) {
    const Vec2 p = Pointer::Position();
    if (p != last_) {
      SceneObject* d = drag_.get();
      if (Usable(d))
        for (auto* h : Handlers(*d)) h->OnDrag(p, p - last_);
      // When the pressed element is itself the scroll list, t equals d and it must not receive the
      // same move twice.
      if (SceneObject* t = press_.get(); Usable(t) && t != d)
        for (auto* h : Handlers(*t)) h->OnDrag(p, p - last_);
      last_ = p;
    }
  }
  if (Pointer::WentUp()) Release(*scene, Pointer::Position());
}

TextField* UISystem::FocusedField() const {
  const Scene* scene = engine().scene();
  return scene ? TextField::Focused(*scene) : nullptr;
}

void UISystem::OnSceneUnloading(Scene& scene) {
  press_.reset();
  drag_.reset();
  // Asks the scene being unloaded, whereas FocusedField looks in the engine's current one.
  if (TextField* f = TextField::Focused(scene)) f->Unfocus();
}

void UISystem::HandleTextInput(std::string_view utf8) {
  if (TextField* f = FocusedField()) f->InsertText(utf8);
}

void UISystem::HandleKey(Key key) {
  TextField* f = FocusedField();
  if (!f) return;
  if (key == Key::Backspace)
    f->Backspace();
  else
    f->Unfocus();
}

// Keys other than those listed return false even while a field has focus, so the caller can still
// use them; typed characters arrive separately as SDL_TEXTINPUT.
bool UISystem::HandleSdlEvent(const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT) {
    HandleTextInput(e.text.text);
    return FocusedField() != nullptr;
  }
  if (e.type == SDL_KEYDOWN && FocusedField()) {
    switch (e.key.keysym.sym) {
      case SDLK_BACKSPACE:
        HandleKey(Key::Backspace);
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        HandleKey(Key::Return);
        return true;
      case SDLK_ESCAPE:
        HandleKey(Key::Escape);
        return true;
      default:
        return false;
    }
  }
  return false;
}

}  // namespace engine
