#include "stage/play/piece_manager.h"

#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "stage/play/grid_step.h"
#include "stage/play/stone_feel.h"

using engine::Vec3;

void PieceManager::OnCreated() {
  stoneTag_ = engine::Tag(TAG_STONE);
  if (auto* s = object()->Find<engine::SoundSource>())
    _audioSource = s->ref<engine::SoundSource>();
  Vec3 p = SnapToGrid(object()->position());
  object()->SetPosition(p);
  _posGoal = p;
  _posLog = p;
  // Decoration only: sliding runs along world axes whatever the stone's yaw.
  int r = engine::Random::Range(0, 360);
  float yaw = static_cast<float>((r / 90) * 90);
  object()->SetAngles(Vec3(0.0f, yaw, 0.0f));
}

void PieceManager::OnUpdate() {
  if (!_moveflag) Slide();
  if (!engine::Pointer::Busy()) return;  // most frames: nothing pressed, held or let go
  if (engine::Pointer::WentDown()) Press();
  if (engine::Pointer::WentUp() && IsRay) Release();
}

void PieceManager::Slide() {
  Vec3 p = MoveTowards(object()->position(), _posGoal, MOVE_SPEED);
  object()->SetPosition(p);
  if (!SamePosition(p, _posGoal)) return;
  p = SnapToGrid(p);
  object()->SetPosition(p);
  _posGoal = p;
  _posLog = p;
  _moveflag = true;
  if (auto* s = _audioSource.get()) s->Stop();
}

void PieceManager::Press() {
  IsRay = false;
  engine::Camera* cam = engine::Camera::Primary();
  if (!cam) return;
  engine::Vec2 screen = engine::Pointer::Position();
  engine::RayHit hit;
  if (!engine::Physics::CastRay(cam->RayThroughScreen(screen), engine::Physics::kUnlimited, hit))
    return;
  if (hit.object != object()) return;
  IsRay = true;
  _posTap = Vec3(screen.x, screen.y, 0.0f);
}

void PieceManager::Release() {
  engine::Vec2 screen = engine::Pointer::Position();
  Vec3 now(screen.x, screen.y, 0.0f);
  if (glm::distance(_posTap, now) <= SLIDE_DISTANCE) return;  // a tap, not a swipe
  Vec3 pos = object()->position();
  if (!SamePosition(pos, _posGoal)) return;  // still sliding
  _posLog = pos;
  float dx = now.x - _posTap.x;
  float dy = now.y - _posTap.y;
  // Screen right/left map to world +X/-X, screen up/down to +Z/-Z; a perfect diagonal goes
  // the vertical way.
  Vec3 dir = DominantAxis(dx, dy);
  engine::RayOptions opts;
  opts.exclude = object();  // the ray starts inside the stone's own box
  engine::RayHit hit;
  if (engine::Physics::CastRay(engine::Ray{pos, dir}, MOVE_LENGH, hit, opts)) {
    // The stone stays put; its mesh only shows the player that the way is shut.
    if (auto* feel = object()->FindInSubtree<StoneFeel>()) feel->Bump(dir);
    return;
  }
  _posGoal = pos + dir * MOVE_LENGH;
  _moveflag = false;
  if (auto* s = _audioSource.get(); s && _soundMove) s->PlayOnce(_soundMove);
}

void PieceManager::OnOverlapBegin(engine::Collider& other) {
  engine::SceneObject* o = other.object();
  if (!o || !o->HasTag(stoneTag_)) return;
  auto* piece = o->Find<PieceManager>();
  if (!piece || !SamePosition(piece->PosGoal(), _posGoal)) return;
  float dOther = glm::distance(piece->PosGoal(), o->position());
  float dSelf = glm::distance(_posGoal, object()->position());
  // The stone farther from the contested cell turns back to where its slide began.
  if (dOther < dSelf) _posGoal = _posLog;
}
