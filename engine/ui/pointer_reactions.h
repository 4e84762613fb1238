#pragma once
// Reactions to pointer events on a UI element. Pointer-up goes to the element that received the
// press, wherever the release happens; a release over an element that was not pressed does
// nothing. Click is pointer-up with the release over the pressed element.
//
// Reactions are bound when a scene is built (a named method of a component, called through the
// component so a destroyed target is skipped) or added at run time (any callable). They run in
// the UI system's AfterUpdate, after all frame updates, in the order they were added; one added
// while the event is being delivered first runs on the next event.
//
//   trigger->AddPointerUp([this] { ReviewEvent(); });
//   trigger->AddPointerUp(button, "PointerUpUI");
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class PointerReactions : public PointerListener {
 public:
  using Reaction = std::function<void()>;

  void AddPointerDown(Reaction r) { down_.push_back(std::move(r)); }
  void AddPointerUp(Reaction r) { up_.push_back(std::move(r)); }
  void AddClick(Reaction r) { click_.push_back(std::move(r)); }
  // A named method of `target` (Component::RegisterMethod); logs an error when it has none,
  // both when bound and when the event comes.
  void AddPointerUp(Component* target, std::string method);
  void AddClick(Component* target, std::string method);
  void RemoveAllReactions();

  size_t pointerUpCount() const { return up_.size(); }

  void OnPress(Vec2 position) override;
  void OnRelease(Vec2 position, bool inside) override;

 protected:
  static Reaction Named(Component* target, std::string method, const char* kind);
  static void Run(const std::vector<Reaction>& list);

 private:
  std::vector<Reaction> down_, up_, click_;
};

}  // namespace engine
