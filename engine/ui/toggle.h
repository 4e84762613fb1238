#pragma once
// An on/off switch. A click (press and release over it) flips it; `checkmark` is shown exactly
// while it is on. Code may set the state without notifying (SetIsOnWithoutNotify) or with.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Toggle : public PointerHandler {
 public:
  Ref<SceneObject> checkmark;

  bool isOn() const { return isOn_; }
  // Notifies the listeners when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddValueChanged(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

  void OnCreated() override { Show(); }
  void OnActivated() override { Show(); }
  void OnPointerUp(Vec2 position, bool inside) override;

 private:
  void Show();
  bool isOn_ = false;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
