#include "stage/play/dirt_manager.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/human_manager.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (auto* p = o.get()) p->SetLive(shown);
}
}  // namespace

void DirtManager::OnCreated() { stoneTag_ = engine::Tag(STONE_TAG); }

void DirtManager::OnBeforeFirstUpdate() {
  if (auto* p = objPlayer.get())
    if (auto* h = p->Find<HumanManager>()) humanManager = h->ref<HumanManager>();
  _dirtTimer = CLEAR_TIME;
  if (auto* f = FloorDirt.get()) _poopScale = f->scaleInParent();
}

void DirtManager::OnOverlapBegin(engine::Collider& other) {
  if (other.object() && other.object()->HasTag(stoneTag_)) ShowCovered(true);
}

// No count of covering stones is kept: each enter and each exit sets the look outright.
void DirtManager::OnOverlapEnd(engine::Collider& other) {
  if (other.object() && other.object()->HasTag(stoneTag_)) ShowCovered(false);
}

void DirtManager::ShowCovered(bool covered) {
  Show(FloatDirt, covered);
  Show(FloorDirt, !covered);
  Show(FlyEffect, !covered);
}

void DirtManager::OnOverlapStay(engine::Collider& other) {
  engine::SceneObject* player = objPlayer.get();
  HumanManager* human = humanManager.get();
  if (!player || other.object() != player || !human || !human->ModeClean()) return;
  player->LookAt(object()->position());
  // Inside a contact callback the frame time is the physics step.
  _dirtTimer -= engine::Time::Delta();
  if (auto* f = FloorDirt.get())
    f->SetScaleInParent(_poopScale * (1.0f - (CLEAR_TIME - _dirtTimer) / CLEAR_TIME));
  if (_dirtTimer < 0.0f && !_destroyflag) CleanUp();
}

void DirtManager::CleanUp() {
  _destroyflag = true;
  engine::SceneObject* container = object()->parent();
  if (container)
    if (auto* d = container->Find<DirtParent>()) d->RemoveDirt();
  // The spot is still a child here: the cleaner tells the last spot by the child count.
  if (auto* h = humanManager.get()) h->Cleanfinish();
  Show(FloorDirt, false);
  Show(FlyEffect, false);
  Show(CleanEffect, true);
  scene()->Destroy(object(), 1.0f);
  if (container) object()->SetParent(container->parent(), true);
}
