#pragma once
// The animation controller component: plays the states of an AnimGraph on its object.
// The AnimationSystem advances every animator in the LateStep of each frame (after the UI's
// pointer events, before delayed calls):
//
//   1. a transition out of the current state whose conditions hold is taken (one per frame);
//   2. the state's time moves on by frame time x speed (looping clips wrap);
//   3. the clip's pose is written to its targets;
//   4. events whose time was crossed fire, in time order: each calls the named method on every
//      component of the animator's object (SceneObject::CallMethod). An event fires exactly
//      once per pass over its time, also when one long frame crosses several events, and in
//      every loop of a looping clip.
//
// A disabled animator (SetEnabled(false), or an inactive object) advances nothing and fires
// nothing; enabled again, it goes on from where it stopped. A non-looping clip that has run to
// its end stops writing its pose, so code may move the objects freely afterwards.
//
// Parameters may be set before a controller is assigned (or without one); a parameter that the
// controller does not declare is kept and reported once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_graph.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/weak_list.h"

namespace engine {

class AnimPlayer : public Component {
 public:
  AnimPlayer() = default;
  explicit AnimPlayer(std::shared_ptr<const AnimGraph> controller)
      : controller_(std::move(controller)) {}

  const std::shared_ptr<const AnimGraph>& controller() const { return controller_; }
  // Starts over in the entry state at the next advance; parameters keep their values, and
  // parameters the new controller declares but that were never set take its defaults.
  void SetGraph(std::shared_ptr<const AnimGraph> controller);

  void SetFlag(std::string_view name, bool value);
  // False for a parameter never set and not declared.
  bool Flag(std::string_view name) const;

  float speed = 1.0f;

  // The state now playing ("" before the first advance).
  const std::string& currentState() const { return state_; }
  // Seconds into the current state (wrapped for looping clips).
  float stateTime() const { return time_; }
  // Plays of the current clip so far (1 = once through; keeps counting for loops).
  float clipPortion() const;
  // Jumps to a state (its time 0) at once; its events at time 0 fire on the next advance.
  void Play(std::string_view state);

  // One step of `dt` seconds (the AnimationSystem calls this; tests may too).
  void Advance(float dt);

  void OnCreated() override;

  // Every animator of the scene, in creation order (the AnimationSystem walks this).
  static WeakList<AnimPlayer>& All(const Scene& scene);

 private:
  void Enter(const std::string& state);
  bool TryTransition();
  void ApplyPose();
  void FireEvents(float from, float to, bool inclusiveStart);
  SceneObject* Resolve(const std::string& target);
  struct TrackSlot;
  void ResolveSlot(TrackSlot& slot, const std::string& target);
  // The object a track of the current pose moves (nullptr: none); `slot` is the track's, or
  // nullptr when the slots belong to no clip.
  SceneObject* TargetOf(const AnimationTrack& track, TrackSlot* slot);
  bool Running() const { return IsLive() && !destroyed(); }

  std::shared_ptr<const AnimGraph> controller_;
  std::map<std::string, bool, std::less<>> params_;
  std::set<std::string, std::less<>> reported_;
  std::string state_;
  const AnimNode* current_ = nullptr;
  float time_ = 0.0f;      // within the clip
  float elapsed_ = 0.0f;   // since the state was entered, unwrapped
  bool fresh_ = true;      // entered and not yet advanced: events at time 0 are due
  bool posed_ = false;     // the final pose of a finished clip was written
  long long entries_ = 0;  // bumps on every state change (stops stale event loops)
  // What the transitions were last weighed against, when none fired: the state (entries_), the
  // flags (flagChanges_, bumped when a flag's value or the controller changes) and the clip
  // portion at which the next exit point of the state's transitions opens. Until one of them
  // changes, no transition can fire, and the weighing is skipped.
  long long flagChanges_ = 0;
  long long weighedEntry_ = -1;
  long long weighedFlags_ = -1;
  float nextExit_ = 0.0f;
  std::map<std::string, Ref<SceneObject>> targets_;
  // One per track of the clip `slotsOf` (emptied with targets_): its target as Resolve first
  // answered, where its keys were last found, and the angles last turned into the target's
  // rotation with the rotation that came of them, so an unchanged pose is neither looked up,
  // converted nor written again.
  struct TrackSlot {
    bool resolved = false;
    SceneObject* target = nullptr;
    std::weak_ptr<SceneObject> alive;
    TrackCursor cursor;
    bool turned = false;
    Vec3 angles{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<TrackSlot> slots_;
  const AnimationClip* slotsOf_ = nullptr;
};

}  // namespace engine
