/*
 * Keeps the on/off state and its checkmark in step; listeners are called from a copy, after the
 * update, only when SetChecked alters the state.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Show() {
  if (SceneObject* c = checkmark.get()) c->SetLive(checked_);
}

void Toggle::SetCheckedQuietly(bool on) {
  checked_ = on;
  Show();
}

void Toggle::SetChecked(bool on) {
  if (on == checked_) return;
  SetCheckedQuietly(on);
  const auto snapshot = listeners_;
  for (auto& fn : snapshot)
    if (fn) fn(checked_);
}

void Toggle::OnRelease(Vec2, bool inside) {
  if (inside) SetChecked(!checked_);
}

}  // namespace engine
