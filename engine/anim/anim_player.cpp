/*
 * Steps one object through the states of its controller, writing clip poses to scene objects and
 * calling methods at clip events. Advance drives a step: it enters the entry state if none is
 * current, weighs transitions through TryTransition, moves the time on, then runs ApplyPose before
 * FireEvents so that called methods see the new pose. State changes go through Enter, which resets
 * the clocks and the target caches and bumps entries_. Pose hooks and event methods can call back
 * into this object, so loops here compare entries_ or slotsOf_ to notice that the state changed
 * beneath them.
 */
#include "engine/anim/anim_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animated_alpha.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// More loops than this in one step (a tiny clip in a long frame) fire their events only this
// often; the pose still lands where the time says.
constexpr int kMaxLoopsPerStep = 64;

std::string ObjectName(const Component& c) {
  return c.object() ? c.object()->name() : std::string("?");
}

struct SceneAnimators {
  WeakList<AnimPlayer> list;
};

}  // namespace

WeakList<AnimPlayer>& AnimPlayer::All(const Scene& scene) {
  return scene.state<SceneAnimators>().list;
}

void AnimPlayer::OnCreated() {
  auto& all = All(*scene());
  all.DropGone();
  all.Add(this);
}

// Drops what was derived from the old controller, since current_ came from its FindState and must
// not outlive it. With current_ null, the next Advance enters the new entry state. reported_ is
// kept, so a name already warned about stays quiet.
void AnimPlayer::SetGraph(std::shared_ptr<const AnimGraph> controller) {
  controller_ = std::move(controller);
  ++flagChanges_;
  state_.clear();
  current_ = nullptr;
  targets_.clear();
  slots_.clear();
  slotsOf_ = nullptr;
}

void AnimPlayer::SetFlag(std::string_view name, bool value) {
  if (controller_ && !controller_->HasFlag(name) && !reported_.contains(name)) {
    reported_.emplace(name);
    log::Warn("animator on \"", ObjectName(*this), "\": controller \"", controller_->name,
              "\" has no parameter \"", name, "\"");
  }
  // An undeclared name is stored too. Only a real change of value, or a first set, bumps
  // flagChanges_; setting the same value again does not make Advance weigh the transitions anew.
  if (auto it = params_.find(name); it != params_.end()) {
    if (it->second != value) ++flagChanges_;
    it->second = value;
  } else {
    params_.emplace(std::string(name), value);
    ++flagChanges_;
  }
}

// A value set through SetFlag wins over the controller's declared default.
bool AnimPlayer::Flag(std::string_view name) const {
  if (auto it = params_.find(name); it != params_.end()) return it->second;
  if (controller_)
    for (const auto& [n, v] : controller_->parameters)
      if (n == name) return v;
  return false;
}

// Uses the unwrapped time: 3 s into a 2 s loop gives 1.5. A state without a clip, or with one of
// zero length, counts as played once, so exit points up to 1 are open at once.
float AnimPlayer::clipPortion() const {
  const float len = current_ && current_->clip ? current_->clip->length : 0.0f;
  return len > 0 ? elapsed_ / len : (current_ ? 1.0f : 0.0f);
}

// An unknown name is logged and leaves the current state playing. Entering the state already
// playing restarts it and counts as a new entry.
void AnimPlayer::Enter(const std::string& state) {
  const AnimNode* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    log::Error("animator on \"", ObjectName(*this), "\": controller \"",
               controller_ ? controller_->name : std::string(), "\" has no state \"", state, "\"");
    return;
  }
  state_ = s->name;
  current_ = s;
  time_ = elapsed_ = 0.0f;
  fresh_ = true;
  posed_ = false;
  ++entries_;
  // Names are looked up afresh in each entered state, so objects added since the last lookup can
  // be found.
  targets_.clear();
  slots_.clear();
  slotsOf_ = nullptr;
}

void AnimPlayer::Play(std::string_view state) {
  if (controller_) Enter(std::string(state));
}

// The first edge in list order that passes wins. When none does, the result is remembered so that
// Advance can skip the weighing.
bool AnimPlayer::TryTransition() {
  const float portion = clipPortion();
  float nextExit = std::numeric_limits<float>::infinity();
  for (const AnimEdge& t : controller_->transitions) {
    if (t.from != "*" && t.from != state_) continue;
    // Without this, a "*" edge whose conditions stay true would restart its own target state at
    // every weighing.
    if (t.from == "*" && t.to == state_) continue;
    if (t.exitAt && portion < *t.exitAt) {
      // With exits at 0.5 and 0.9 and a portion of 0.2, nextExit becomes 0.5; weighed again there
      // without success, it becomes 0.9. Edges refused for their flags add nothing, as only a flag
      // change can open them.
      nextExit = std::min(nextExit, *t.exitAt);
      continue;
    }
    bool ok = true;
    for (const AnimCondition& c : t.conditions)
      if (Flag(c.parameter) != c.value) {
        ok = false;
        break;
      }
    if (!ok) continue;
    Enter(t.to);
    return true;
  }
  weighedEntry_ = entries_;
  weighedFlags_ = flagChanges_;
  nextExit_ = nextExit;
  return false;
}

SceneObject* AnimPlayer::Resolve(const std::string& target) {
  if (target.empty()) return object();
  auto it = targets_.find(target);
  if (it != targets_.end()) return it->second.get();
  SceneObject* o = nullptr;
  if (target.find('/') == std::string::npos) {
    o = object()->FindDescendant(target);
  } else {
    o = object();
    size_t start = 0;
    // "Arm/Hand" takes "Arm" from 0 to the slash at 3, then "Hand" from 4 to the end. A missing
    // child ends the walk with null.
    while (o && start <= target.size()) {
      const size_t slash = target.find('/', start);
      const std::string part = target.substr(start, slash - start);
      o = o->FindChild(part);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  if (!o && !reported_.contains(target)) {
    reported_.insert(target);
    log::Warn("animator on \"", ObjectName(*this), "\": clip \"",
              current_ && current_->clip ? current_->clip->name : std::string(), "\" animates \"",
              target, "\", which is not below the animator's object");
  }
  // Misses are cached as an empty Ref, so an absent target is not searched for again until the
  // caches are cleared.
  targets_[target] = o ? o->ref() : Ref<SceneObject>();
  return o;
}

void AnimPlayer::ResolveSlot(TrackSlot& slot, const std::string& target) {
  slot.resolved = true;
  slot.target = Resolve(target);
  if (slot.target) slot.alive = slot.target->ref().weak();
}

SceneObject* AnimPlayer::TargetOf(const AnimationTrack& track, TrackSlot* slot) {
  if (track.target.empty()) return object();
  if (!slot) return Resolve(track.target);
  if (!slot->resolved) ResolveSlot(*slot, track.target);
  // The weak pointer guards the raw one: once the target is freed, the track is skipped rather
  // than resolved again.
  return slot->target && !slot->alive.expired() ? slot->target : nullptr;
}

void AnimPlayer::ApplyPose() {
  const AnimationClip* clip = current_ ? current_->clip.get() : nullptr;
  if (!clip) return;
  if (slotsOf_ != clip) {
    slots_.assign(clip->tracks.size(), TrackSlot{});
    slotsOf_ = clip;
  }
  // (A clip's tracks never change once it is built.)
  const AnimationTrack* tracks = clip->tracks.data();
  const size_t count = clip->tracks.size();
  for (size_t i = 0; i < count; ++i) {
    const AnimationTrack& tr = tracks[i];
    // A hook run by this pose (an object switched on or off) may have entered a state: the
    // slots then belong to no clip, and the rest of this pose asks Resolve and Sample afresh.
    TrackSlot* slot = slotsOf_ == clip ? &slots_[i] : nullptr;
    SceneObject* o = TargetOf(tr, slot);
    if (!o) continue;
    const Vec3 v = slot ? tr.Sample(time_, slot->cursor) : tr.Sample(time_);
    switch (tr.property) {
      case TrackProperty::Position:
        if (!SameBits(o->positionInParent(), v)) o->SetPositionInParent(v);
        break;
      case TrackProperty::Rotation: {
        // Skipping needs both the same angles and a target still holding the rotation they
        // produced; if other code has turned the object, the pose is written again.
        if (slot && slot->turned && SameBits(slot->angles, v) &&
            SameBits(slot->rotation, o->rotationInParent()))
          break;
        o->SetAnglesInParent(v);
        if (slot) {
          slot->turned = true;
          slot->angles = v;
          // Read back after the write, because the object holds the converted quaternion, not the
          // angles.
          slot->rotation = o->rotationInParent();
        }
        break;
      }
      case TrackProperty::Scale:
        if (!SameBits(o->scaleInParent(), v)) o->SetScaleInParent(v);
        break;
      case TrackProperty::Alpha:
        for (const auto& c : o->components())
          if (auto* a = dynamic_cast<AnimatedAlpha*>(c.get())) a->SetAnimAlpha(v.x);
        break;
      case TrackProperty::Active:
        o->SetLive(v.x > 0.5f);
        break;
    }
  }
}

// Covers the times after `from` up to and including `to`, as the previous step already fired those
// at `from`. inclusiveStart adds `from` itself for a fresh state or a new pass. Needs a current
// state with a clip.
void AnimPlayer::FireEvents(float from, float to, bool inclusiveStart) {
  const AnimationClip* clip = current_->clip.get();
  const long long entry = entries_;
  for (const ClipEvent& e : clip->events) {
    if (e.time < from || e.time > to || (e.time == from && !inclusiveStart)) continue;
    if (!object()->CallMethod(e.method) && !reported_.contains("event:" + e.method)) {
      reported_.insert("event:" + e.method);
      log::Warn("animator on \"", ObjectName(*this), "\": clip \"", clip->name, "\" calls \"",
                e.method, "\" at ", e.time, " s, which no component of the object has");
    }
    // The method may have disabled or destroyed us, or changed the state.
    if (!Running() || entries_ != entry) return;
  }
}

void AnimPlayer::Advance(float dt) {
  if (!Running() || !controller_) return;
  if (!current_) {
    Enter(controller_->entryState());
    if (!current_) return;
  }
  // The clip portion only grows within a state, so a transition turned down for its exit point
  // alone waits for the nearest such point, and one turned down for its flags for a change.
  if (weighedEntry_ != entries_ || weighedFlags_ != flagChanges_ || clipPortion() >= nextExit_)
    TryTransition();
  const AnimationClip* clip = current_->clip.get();
  // Time never runs backwards: a negative product gives a step of 0, which holds the pose.
  const float step = std::max(0.0f, dt * speed * current_->speed);
  const bool fresh = fresh_;
  // Cleared before poses and events run, so that a state entered from one of them keeps its own
  // fresh mark for the next step.
  fresh_ = false;
  if (!clip) return;
  const float len = clip->length;
  const float from = time_;
  // Counted even after a non-looping clip has finished, so exit points beyond 1 can still be
  // reached.
  elapsed_ += step;
  const long long entry = entries_;

  // Zero-length loops are handled here too, which keeps the division by len below from dividing by
  // zero.
  if (!clip->loop || len <= 0.0f) {
    if (posed_ && !fresh) return;
    time_ = std::min(from + step, len);
    ApplyPose();
    posed_ = time_ >= len;
    if (!clip->events.empty()) FireEvents(from, time_, fresh);
    return;
  }

  // Looping: walk the passes over the clip that this step covers.
  const float t = from + step;
  // With len 1, from 0.75 and a step of 2.5, t is 3.25: loops is 3 and time_ 0.25. Events then
  // fire over 0.75 to 1, twice over the whole clip, and over 0 to 0.25.
  const int loops = static_cast<int>(std::floor(t / len));
  time_ = t < len ? t : std::fmod(t, len);  // fmod of a time short of the length is the time
  ApplyPose();
  if (clip->events.empty()) return;
  if (loops == 0) {
    FireEvents(from, time_, fresh);
    return;
  }
  FireEvents(from, len, fresh);
  for (int i = 1; i < std::min(loops, kMaxLoopsPerStep) && Running() && entries_ == entry; ++i)
    FireEvents(0.0f, len, true);
  // Events at exactly 0 belong to the start of each new pass.
  if (Running() && entries_ == entry) FireEvents(0.0f, time_, true);
}

}  // namespace engine
