/*
 * Runs a pick-up from set-up to removal, with kind_ choosing between the 3D and the flat
 * behaviour. The start finds the children and silences their effects; both contact callbacks lead
 * to Take, each for its own physics kind only. Take sets GetFlg, which ends the spin and makes
 * later contacts count for nothing while the object waits to be destroyed.
 */
#include "framework/pickups/pickup.h"

#include <string_view>

#include "engine/anim/anim_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "framework/data/global_data_script.h"

namespace Brimvale {
namespace {

engine::Ref<engine::SceneObject> FindPickupChild(engine::SceneObject& pickup,
                                                 std::string_view name) {
  auto* child = pickup.FindChild(name);
  if (!child) {
    engine::log::Warn("pick-up \"", pickup.name(), "\": no child \"", name, "\"");
    return {};
  }
  return child->ref();
}

}  // namespace

void Pickup::OnBeforeFirstUpdate() {
  GetFlg = false;
  visible_ = FindPickupChild(*object(), kind_.visibleChild);
  if (!kind_.flat) {
    // A flat pick-up skips this, so visibleAnim_ stays null and Take starts no animation for it.
    visibleAnim_ = visible_ ? visible_->Find<engine::AnimPlayer>() : nullptr;
    if (visibleAnim_) visibleAnim_->SetEnabled(false);
  }
  auto kira = FindPickupChild(*object(), "kirakira");
  KiraParticle = kira ? kira->Find<engine::ParticleEffect>() : nullptr;
  if (KiraParticle) KiraParticle->Stop();
}

void Pickup::OnUpdate() {
  // At 50 degrees per second, a frame of 0.02 seconds turns the child by one degree.
  if (kind_.flat || GetFlg) return;
  if (auto* shown = visible_.get())
    shown->TurnInParent(kind_.spinAxis, ROTATE_SPEED * engine::Time::Delta());
}

void Pickup::OnOverlapBegin(engine::Collider& /*other*/) {
  if (!kind_.flat) Take();
}

void Pickup::OnOverlapBegin2D(engine::Collider2D& /*other*/) {
  if (kind_.flat) Take();
}

void Pickup::Take() {
  if (GetFlg) return;
  // Set before anything is counted, so several colliders touching during the delay still add one.
  GetFlg = true;
  if (KiraParticle) KiraParticle->Play();
  if (visibleAnim_) visibleAnim_->SetEnabled(true);
  if (kind_.star) {
    GlobalDataScript::SetTempStar(GlobalDataScript::TempStar() + 1);
  } else {
    GlobalDataScript::SetTempCoin(GlobalDataScript::TempCoin() + 1);
  }
  if (kind_.flat)
    if (auto* picture = visible_.get()) scene()->Destroy(picture, PICTURE_HIDE_DELAY);
  // The picture goes after 0.2 seconds, but its parent stays for the full second, so sparkle and
  // sound can go on.
  scene()->Destroy(object(), DESTROY_DELAY);
  if (auto* src = object()->Find<engine::SoundSource>()) src->Play();
}

}  // namespace Brimvale
