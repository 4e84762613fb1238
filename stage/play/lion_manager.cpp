#include "stage/play/lion_manager.h"

#include "engine/anim/anim_player.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "framework/data/global_data_script.h"
#include "stage/play/character_moves.h"
#include "stage/play/human_manager.h"

using Brimvale::GlobalDataScript;
using engine::Vec3;

namespace {
constexpr float kCatchLogDistance = 1.0f;
}  // namespace

LionManager::LionManager() {
  RegisterMethod("ChaseStart", [this] { ChaseStart(); });
  RegisterMethod("SoundChase", [this] { SoundChase(); });
  RegisterMethod("SoundCatch", [this] { SoundCatch(); });
}

void LionManager::OnCreated() {
  stoneTag_ = engine::Tag(STONE_TAG);
  playerTag_ = engine::Tag(PLAYER_TAG);
}

void LionManager::OnBeforeFirstUpdate() {
  engine::SceneObject* o = object();
  if (auto* a = o->Find<engine::AnimPlayer>()) _animLion = a->ref<engine::AnimPlayer>();
  if (auto* s = o->Find<engine::SoundSource>())
    _audioSource = s->ref<engine::SoundSource>();
  if (auto* p = PlayerObj.get())
    if (auto* h = p->Find<HumanManager>()) _humPlayer = h->ref<HumanManager>();
  if (auto* n = o->Find<engine::NavAgent>()) _navAgent = n->ref<engine::NavAgent>();
  _moveMode = PROWL;
  _chaseTimer = CHASE_TIMER;
  _navMeshPath = engine::NavPath{};
  _posGoal = o->position();
}

void LionManager::OnUpdate() {
  // Once the stage is cleared the lion stops deciding; its agent finishes the leg it is on.
  if (GlobalDataScript::GameMode() == GlobalDataScript::E_GAME_MODE::CLEAR) return;
  engine::SceneObject* player = PlayerObj.get();
  // After the catch nothing reads the path to the cleaner: it is not asked for.
  if (!player || _moveMode == CATCH) return;
  Vec3 target = player->position();
  engine::Navigation::FindPath(object()->position(), target, _navMeshPath);
  if (_navMeshPath.corners.size() < 2) return;

  bool reachable = glm::distance(_navMeshPath.corners.back(), target) < kReachable;
  if (reachable) {
    if (_moveMode == CHASE) {
      if (auto* a = _navAgent.get()) {
        a->SetGoal(target);
        if (a->distanceLeft() < kCatchLogDistance) engine::log::Info("catch");
      }
    } else if (_chaseTimer > 0.0f) {
      _chaseTimer -= engine::Time::Delta();
    } else {
      // The lion stands (speed 0) until its chase animation calls ChaseStart.
      _moveMode = CHASE;
      SetFlag(_animLion, "Chase", true);
      SetSpeed(_navAgent, 0.0f);
      if (auto* h = _humPlayer.get()) h->ModeChase(object());
    }
    return;
  }

  if (_moveMode == CHASE) {
    // Lost: the agent keeps the chase's last destination and walks as far towards it as it can.
    SetFlag(_animLion, "Chase", false);
    SetSpeed(_navAgent, MOVE_SPEED);
    if (auto* h = _humPlayer.get()) h->ModeProwl();
    // That walk is the lion's leg now. Its wait is usually still running when it gets there,
    // and the wait aims the agent at the leg's end: had it kept the old leg's end, it would
    // stand (speed 0) short of a point it can never reach, and never prowl again.
    if (auto* a = _navAgent.get(); a && a->hasGoal()) _posGoal = a->goal();
  }
  _moveMode = PROWL;
  _chaseTimer = CHASE_TIMER;  // an interrupted countdown starts again from the full time
  if (Arrived(_navAgent)) {
    Prowl();
  } else {
    // A wait aims the standing agent at _posGoal; when that is not where it stands (the point
    // under a stone bump made mid-leg) it must walk there, or it would stand for good.
    SetSpeed(_navAgent, MOVE_SPEED);
  }
}

// At the end of a leg: wait, then start a new leg of MASS_SIZE along a random axis.
void LionManager::Prowl() {
  const LegPlan plan{static_cast<float>(MASS_SIZE), MOVE_SPEED, WAIT_TIMER};
  const bool waits = WaitThenLeg(_navAgent, object()->position(), plan, _waitTimer, _posGoal);
  SetFlag(_animLion, "Wait", waits);
  if (auto* a = _navAgent.get()) a->SetGoal(_posGoal);
}

void LionManager::OnOverlapStay(engine::Collider& other) {
  engine::SceneObject* o = other.object();
  if (!o || !o->HasTag(playerTag_) || _moveMode != CHASE) return;
  if (auto* p = PlayerObj.get()) object()->LookAt(p->position());
  SetFlag(_animLion, "Catch", true);
  SetSpeed(_navAgent, 0.0f);
  if (auto* h = _humPlayer.get()) h->ModeCatch(object());
  _moveMode = CATCH;
}

void LionManager::OnTouchBegin(engine::Collider& other) {
  engine::SceneObject* o = other.object();
  if (!o || !o->HasTag(stoneTag_) || _moveMode != PROWL) return;
  _posGoal = object()->position() - static_cast<float>(MASS_SIZE) * object()->up();
}

void LionManager::ChaseStart() {
  SetSpeed(_navAgent, CHASE_SPEED);
}

void LionManager::SoundChase() {
  if (auto* s = _audioSource.get(); s && _soundChase) s->PlayOnce(_soundChase);
}

void LionManager::SoundCatch() {
  if (auto* h = _humPlayer.get()) h->CatchAnim();
  if (auto* s = _audioSource.get(); s && _soundCatch) s->PlayOnce(_soundCatch);
}
