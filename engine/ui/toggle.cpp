#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Show() {
  if (SceneObject* c = checkmark.get()) c->SetLive(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  const auto snapshot = listeners_;
  for (auto& fn : snapshot)
    if (fn) fn(isOn_);
}

void Toggle::OnPointerUp(Vec2, bool inside) {
  if (inside) SetIsOn(!isOn_);
}

}  // namespace engine
