#pragma once
// An on/off switch. A click (press and release over it) flips it; `checkmark` is shown exactly
// while it is on. Code may set the state without notifying (SetCheckedQuietly) or with.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class Toggle : public PointerListener {
 public:
  Ref<SceneObject> checkmark;

  bool checked() const { return checked_; }
  // Notifies the listeners when the state changes.
  void SetChecked(bool on);
  void SetCheckedQuietly(bool on);
  void AddChangeListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

  void OnCreated() override { Show(); }
  void OnActivated() override { Show(); }
  void OnRelease(Vec2 position, bool inside) override;

 private:
  void Show();
  bool checked_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
