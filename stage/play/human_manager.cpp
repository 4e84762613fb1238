#include "stage/play/human_manager.h"

#include <algorithm>

#include "engine/anim/anim_player.h"
#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_drawer.h"
#include "framework/data/global_data_script.h"
#include "stage/play/character_moves.h"
#include "stage/play/grid_step.h"

using Brimvale::GlobalDataScript;
using engine::Vec3;

namespace {
constexpr float kStartClean = 2.0f;  // distance to the chosen spot at which cleaning starts
constexpr float kWanderLeg = 3.0f;   // one grid step
}  // namespace

HumanManager::HumanManager() {
  RegisterMethod("GameOver", [this] { GameOver(); });
}

void HumanManager::OnCreated() { stoneTag_ = engine::Tag(STONE_TAG); }

void HumanManager::OnBeforeFirstUpdate() {
  ApplySkin();
  engine::SceneObject* o = object();
  if (auto* s = o->Find<engine::SoundSource>())
    _audioSource = s->ref<engine::SoundSource>();
  if (auto* a = o->Find<engine::AnimPlayer>()) _animPlayer = a->ref<engine::AnimPlayer>();
  if (auto* n = o->Find<engine::NavAgent>()) _navAgent = n->ref<engine::NavAgent>();
  _posGoal = o->position();
  _navMeshPath = engine::NavPath{};
}

// The chosen skin reaches the character through the material of its first renderer.
void HumanManager::ApplySkin() {
  auto* renderer = object()->FindInSubtree<engine::MeshDrawer>();
  if (!renderer) return;
  auto item = GlobalDataScript::GetSelectItemObj();
  if (!item && !GlobalDataScript::ItemObjList().empty())
    item = GlobalDataScript::ItemObjList().front();
  if (!item) return;
  auto mat = engine::AssetStore::Get<engine::Material>(item->ObjPrefab());
  if (!mat) {
    engine::log::Error("HumanManager on '", object()->name(), "': skin material '",
                       item->ObjPrefab(), "' is not registered; keeping the current material");
    return;
  }
  renderer->SetMaterial(mat);
}

void HumanManager::OnUpdate() {
  if (_moveMode == PROWL) {
    if (!ChooseSpot()) Wander();
  } else if (_moveMode == CHASE) {
    Flee();
  }
}

// Among the spots a path reaches, the one whose path has the fewest corners, then the nearest;
// a full tie keeps the earlier child. Returns whether a spot was found.
//
// The spots are tried nearest first (the earlier child first among equals), so a later one
// wins only with fewer corners; a path has at least two, so once a spot is reached in a
// straight line the farther ones are not asked for.
bool HumanManager::ChooseSpot() {
  engine::SceneObject* parent = objDirtParent.get();
  Vec3 pos = object()->position();
  _spotOrder.clear();
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    const Vec3 spot = parent->ChildAt(i)->position();
    _spotOrder.push_back({glm::distance(spot, pos), spot});
  }
  // Nearest first, equals kept in child order; sorted in place, as std::stable_sort would
  // take a buffer from the heap each frame for these few spots.
  for (size_t i = 1; i < _spotOrder.size(); ++i) {
    const SpotByDistance s = _spotOrder[i];
    size_t j = i;
    for (; j > 0 && s.distance < _spotOrder[j - 1].distance; --j) _spotOrder[j] = _spotOrder[j - 1];
    _spotOrder[j] = s;
  }
  bool found = false;
  for (const SpotByDistance& s : _spotOrder) {
    if (found && _navMeshPath.corners.size() <= 2) break;
    engine::Navigation::FindPath(pos, s.position, _candidatePath);
    if (_candidatePath.corners.size() < 2) continue;
    if (glm::distance(_candidatePath.corners.back(), s.position) >= kReachable) continue;
    if (found && _candidatePath.corners.size() >= _navMeshPath.corners.size()) continue;
    std::swap(_navMeshPath, _candidatePath);
    _posGoal = s.position;
    found = true;
  }
  if (!found) return false;
  // Only the last choice of the frame reaches the agent, so it plans one path, not one per
  // better candidate.
  if (auto* a = _navAgent.get()) a->SetGoal(_posGoal);
  SetSpeed(_navAgent, CLEAN_SPEED);
  if (glm::distance(_posGoal, pos) < kStartClean) {
    _moveMode = CLEAN;
    if (auto* s = _audioSource.get(); s && _soundCleaning) s->PlayOnce(_soundCleaning);
    SetFlag(_animPlayer, "Cleaning", true);
    SetSpeed(_navAgent, 0.0f);
  }
  return true;
}

void HumanManager::Wander() {
  SetSpeed(_navAgent, MOVE_SPEED);
  if (Arrived(_navAgent))
    WaitThenLeg(_navAgent, object()->position(), {kWanderLeg, MOVE_SPEED, WAIT_TIMER}, _waitTimer,
                _posGoal);
  if (auto* a = _navAgent.get()) a->SetGoal(_posGoal);
}

// Runs directly away from the lion along the axis on which it is farther from it; the agent
// keeps the speed that ModeChase set.
void HumanManager::Flee() {
  engine::SceneObject* lion = LionObj.get();
  if (!lion) return;
  Vec3 pos = object()->position();
  Vec3 lionPos = lion->position();
  _posGoal = pos + SafeNormalize(pos - lionPos);
  Vec3 step = DominantAxis(pos.x - lionPos.x, pos.z - lionPos.z);
  if (auto* a = _navAgent.get()) a->SetGoal(pos + step);
}

void HumanManager::OnTouchBegin(engine::Collider& other) {
  engine::SceneObject* o = other.object();
  if (!o || !o->HasTag(stoneTag_) || _moveMode != PROWL) return;
  _posGoal = object()->position() - 3.0f * object()->up();
}

void HumanManager::OnOverlapStay(engine::Collider& /*other*/) {
  if (_moveMode != CHASE) return;
  auto* a = _navAgent.get();
  if (!a) return;
  // Cornered: the end of its path is where it already stands.
  SetFlag(_animPlayer, "Panic", glm::distance(object()->position(), a->pathEnd()) < kArrived);
}

void HumanManager::Cleanfinish() {
  StopSound();
  SetFlag(_animPlayer, "Cleaning", false);
  // The spot just cleaned is still a child of the container at this moment.
  engine::SceneObject* parent = objDirtParent.get();
  if (!parent || parent->childCount() <= 1) {
    SetSpeed(_navAgent, 0.0f);
    return;
  }
  SetSpeed(_navAgent, MOVE_SPEED);
  _moveMode = PROWL;
}

void HumanManager::ModeChase(engine::SceneObject* lion) {
  SetSpeed(_navAgent, CLEAN_SPEED);
  StopSound();
  LionObj = lion ? lion->ref() : engine::Ref<engine::SceneObject>();
  _moveMode = CHASE;
  SetFlag(_animPlayer, "Chase", true);
  SetFlag(_animPlayer, "Cleaning", false);
}

void HumanManager::ModeProwl() {
  StopSound();
  SetSpeed(_navAgent, MOVE_SPEED);
  _moveMode = PROWL;
  SetFlag(_animPlayer, "Chase", false);
  SetFlag(_animPlayer, "Panic", false);
}

void HumanManager::ModeCatch(engine::SceneObject* lion) {
  if (_moveMode == CATCH) return;
  _moveMode = CATCH;
  SetSpeed(_navAgent, 0.0f);
  SetFlag(_animPlayer, "Catch", true);
  if (lion) object()->LookAt(lion->position());
  if (auto* cam = engine::Camera::Primary())
    cam->object()->SetPosition(object()->position() + Vec3(0.0f, 10.0f, 0.0f));
}

void HumanManager::CatchAnim() {
  SetFlag(_animPlayer, "Catch", false);
  if (auto* b = objBlood.get()) b->SetLive(true);
}

void HumanManager::GameOver() {
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::FAILED);
}

void HumanManager::StopSound() {
  if (auto* s = _audioSource.get()) s->Stop();
}
