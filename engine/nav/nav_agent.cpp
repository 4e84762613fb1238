#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_registry.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace engine {
namespace {

// Farther than this from where the agent left it, the object was moved by code.
constexpr float kMovedByCode = 1e-3f;
// Destinations closer than this count as the same one.
constexpr float kSameDestination = 1e-4f;
// When the surface holds the agent back by more than this, its path is computed again.
constexpr float kHeldBack = 0.01f;

float Horizontal(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavAgent::OnAttached() {
  registry_ = &NavRegistry::Of(*scene());
  registry_->Add(this);
}

bool NavAgent::CheckSetting(const char* key, float v, float min) const {
  // NaN and infinity are refused along with low values; the setters assign only on true, so the
  // old setting survives.
  if (std::isfinite(v) && v >= min) return true;
  log::Error("NavAgent on '", object() ? object()->name() : std::string("?"), "': ", key,
             " must be a number >= ", min, ", got ", v, "; keeping ", key);
  return false;
}

void NavAgent::SetSpeed(float v) {
  if (!CheckSetting("speed", v, 0.0f)) return;
  speed_ = v;
  currentSpeed_ = std::min(currentSpeed_, v);
  if (v == 0.0f) velocity_ = Vec3(0.0f);
}
void NavAgent::SetAcceleration(float v) {
  if (CheckSetting("acceleration", v, 0.0f)) acceleration_ = v;
}
void NavAgent::SetAngularSpeed(float v) {
  if (CheckSetting("angularSpeed", v, 0.0f)) angularSpeed_ = v;
}
void NavAgent::SetArriveWithin(float v) {
  if (CheckSetting("arriveWithin", v, 0.0f)) arriveWithin_ = v;
}
void NavAgent::SetRadius(float v) {
  if (CheckSetting("radius", v, 0.0f)) radius_ = v;
}
void NavAgent::SetHeight(float v) {
  if (CheckSetting("height", v, 0.0f)) height_ = v;
}

bool NavAgent::Unmoved() const {
  return placedKnown_ && object()->transformVersion() == placedVersion_;
}

bool NavAgent::Sync(NavSurface& s) {
  bool stale = replanWanted_ || s.bakeId() != bakeId_ || s.revision() != revision_;
  if (!located_ || !Unmoved()) {
    const Vec3 objPos = object()->position();
    if (!located_ || glm::distance(objPos, placed_) > kMovedByCode) {
      pos_ = objPos;
      placed_ = objPos;
      placedVersion_ = object()->transformVersion();
      placedKnown_ = true;
      stale = true;
    }
  }
  // The polygon stood on stays valid until a tile is rebuilt; only then is it asked again.
  NavTileMesh& mesh = *s.mesh();
  const bool polyValid = poly_ && (polyTiles_ == mesh.tilesVersion() || mesh.query().IsValid(poly_));
  if (stale || !polyValid) {
    Vec3 p;
    NavPolyRef r = 0;
    located_ = mesh.query().FindNearest(pos_, &p, &r);
    if (located_) {
      pos_ = p;
      poly_ = r;
    } else {
      poly_ = 0;
    }
  }
  polyTiles_ = mesh.tilesVersion();
  return stale;
}

void NavAgent::Replan(NavSurface& s) {
  replanWanted_ = false;
  bakeId_ = s.bakeId();
  revision_ = s.revision();
  next_ = 0;
  if (!hasGoal_ || !located_) {
    path_.Clear();
    return;
  }
  s.mesh()->query().FindPath(pos_, goal_, path_);
  next_ = path_.corners.size() > 1 ? 1 : path_.corners.size();
}

bool NavAgent::SetGoal(Vec3 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    log::Error("NavAgent on '", object() ? object()->name() : std::string("?"),
               "': destination must be finite, got (", target.x, ", ", target.y, ", ", target.z,
               "); keeping the current one");
    return hasPath();
  }
  NavSurface* s = scene() ? registry_->ActiveSurface() : nullptr;
  const bool same = hasGoal_ && glm::distance(target, goal_) <= kSameDestination;
  goal_ = target;
  hasGoal_ = true;
  if (!s || !object()) {
    path_.Clear();
    return false;
  }
  s->Refresh();
  const bool stale = Sync(*s);
  if (same && !stale) return path_.status != NavPathStatus::Invalid;
  Replan(*s);
  return path_.status != NavPathStatus::Invalid;
}

void NavAgent::ClearGoal() {
  hasGoal_ = false;
  path_.Clear();
  next_ = 0;
  currentSpeed_ = 0.0f;
  velocity_ = Vec3(0.0f);
}

void NavAgent::PlaceAt(Vec3 p) {
  if (!object()) return;
  object()->SetPosition(p);
  located_ = false;  // the next step or destination takes the new place up
}

float NavAgent::distanceLeft() const {
  const auto& c = path_.corners;
  if (next_ >= c.size()) return 0.0f;
  float d = glm::distance(pos_, c[next_]);
  for (size_t i = next_ + 1; i < c.size(); ++i) d += glm::distance(c[i - 1], c[i]);
  return d;
}

Vec3 NavAgent::pathEnd() const {
  if (!path_.corners.empty()) return path_.corners.back();
  return object() ? object()->position() : pos_;
}

void NavAgent::WriteBack() {
  SceneObject& o = *object();
  Vec3 at = Unmoved() ? placed_ : o.position();
  if (glm::distance(at, pos_) > 1e-6f) {
    o.SetPosition(pos_);
    at = o.position();
  }
  placed_ = at;
  placedVersion_ = o.transformVersion();
  placedKnown_ = true;
}

void NavAgent::TurnTowards(Vec3 motion, float dt) {
  if (glm::length(Vec2(motion.x, motion.z)) < 1e-5f || angularSpeed_ <= 0.0f) return;
  // The heading is worked out of the object's rotation, the rotation out of the yaw; each is
  // worked out again only when what it comes from differs in any bit from the last time.
  const Quat r = object()->rotation();
  if (!headingKnown_ || !SameBits(r, headingOf_)) {
    const Vec3 f = r * Vec3(0, 0, 1);
    heading_ = glm::degrees(std::atan2(f.x, f.z));
    headingOf_ = r;
    headingKnown_ = true;
  }
  const float current = heading_;
  const float wanted = glm::degrees(std::atan2(motion.x, motion.z));
  float diff = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
  const float maxTurn = angularSpeed_ * dt;
  diff = std::clamp(diff, -maxTurn, maxTurn);
  const float yaw = current + diff;
  if (!yawKnown_ || !SameBits(yaw, yaw_)) {
    yawRot_ = QuatFromEuler({0.0f, yaw, 0.0f});
    yaw_ = yaw;
    yawKnown_ = true;
  }
  // A turn leaves the position where it was.
  const bool unmoved = Unmoved();
  object()->SetRotation(yawRot_);
  if (unmoved) placedVersion_ = object()->transformVersion();
}

void NavAgent::Step(NavSurface& s, float dt) {
  if (!object() || !IsLive()) return;
  s.Refresh();
  if (Sync(s)) Replan(s);
  if (!located_) return;

  const float travel = distanceLeft() - arriveWithin_;
  if (speed_ <= 0.0f || travel <= 1e-6f || dt <= 0.0f) {
    currentSpeed_ = 0.0f;
    velocity_ = Vec3(0.0f);
    WriteBack();
    return;
  }
  currentSpeed_ =
      acceleration_ > 0.0f ? std::min(speed_, currentSpeed_ + acceleration_ * dt) : speed_;
  float step = std::min(currentSpeed_ * dt, travel);

  // Walk the corners as far as this frame's step goes.
  Vec3 target = pos_;
  size_t next = next_;
  const auto& c = path_.corners;
  while (step > 0.0f && next < c.size()) {
    const float d = glm::distance(target, c[next]);
    if (d <= step) {
      target = c[next];
      step -= d;
      ++next;
    } else {
      target += (c[next] - target) * (step / d);
      step = 0.0f;
    }
  }
  // Stay on the surface; a path through ground that has just gone is not followed blindly.
  const Vec3 moved = s.mesh()->query().MoveAlongSurface(poly_, pos_, target);
  if (Horizontal(moved, target) > kHeldBack) replanWanted_ = true;
  next_ = next;
  TurnTowards(moved - pos_, dt);
  velocity_ = (moved - pos_) / dt;
  pos_ = moved;
  WriteBack();
}

}  // namespace engine
