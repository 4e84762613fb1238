#pragma once
// Compact construction of clips and controllers in code:
//
//   auto pop = ClipBuilder("Pop", 0.5f)
//                  .Scale("", {{0, Vec3(0)}, {0.3f, Vec3(1.2f), Ease::Out}, {0.5f, Vec3(1)}})
//                  .Alpha("Glow", {{0, 0}, {0.5f, 1}})
//                  .Event(0.5f, "PopDone")
//                  .Build();
//   auto lion = AnimGraphBuilder("Lion")
//                   .Bool("Chase")
//                   .State("Prowl", prowl)          // the first state is the entry
//                   .State("Chase", chase, 1.5f)
//                   .Transition("Prowl", "Chase").When("Chase", true)
//                   .Transition("Chase", "Prowl").When("Chase", false)
//                   .Build();
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/anim_graph.h"

namespace engine {

struct ScalarKey {
  float time = 0.0f;
  float value = 0.0f;
  Ease ease = Ease::Linear;
};

class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name, float length = 0.0f, bool loop = false) {
    clip_->name = std::move(name);
    clip_->length = length;
    clip_->loop = loop;
  }
  ClipBuilder& Loop(bool loop = true) {
    clip_->loop = loop;
    return *this;
  }
  ClipBuilder& Position(std::string target, std::initializer_list<Keyframe> keys) {
    return Track(std::move(target), TrackProperty::Position, keys);
  }
  ClipBuilder& Rotation(std::string target, std::initializer_list<Keyframe> keys) {
    return Track(std::move(target), TrackProperty::Rotation, keys);
  }
  ClipBuilder& Scale(std::string target, std::initializer_list<Keyframe> keys) {
    return Track(std::move(target), TrackProperty::Scale, keys);
  }
  ClipBuilder& Alpha(std::string target, std::initializer_list<ScalarKey> keys) {
    return Scalars(std::move(target), TrackProperty::Alpha, keys);
  }
  ClipBuilder& Active(std::string target, std::initializer_list<ScalarKey> keys) {
    return Scalars(std::move(target), TrackProperty::Active, keys);
  }
  ClipBuilder& Event(float time, std::string method) {
    clip_->events.push_back({time, std::move(method)});
    return *this;
  }
  std::shared_ptr<const AnimationClip> Build() {
    clip_->Finish();
    return clip_;
  }

 private:
  ClipBuilder& Track(std::string target, TrackProperty p, std::initializer_list<Keyframe> keys) {
    clip_->tracks.push_back({std::move(target), p, keys});
    return *this;
  }
  ClipBuilder& Scalars(std::string target, TrackProperty p, std::initializer_list<ScalarKey> keys) {
    AnimationTrack t{std::move(target), p, {}};
    for (const ScalarKey& k : keys) t.keys.push_back({k.time, Vec3(k.value, 0, 0), k.ease});
    clip_->tracks.push_back(std::move(t));
    return *this;
  }
  std::shared_ptr<AnimationClip> clip_ = std::make_shared<AnimationClip>();
};

class AnimGraphBuilder {
 public:
  explicit AnimGraphBuilder(std::string name = "") { ctrl_->name = std::move(name); }
  AnimGraphBuilder& Bool(std::string name, bool initial = false) {
    ctrl_->parameters.push_back({std::move(name), initial});
    return *this;
  }
  AnimGraphBuilder& State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                           float speed = 1.0f) {
    ctrl_->states.push_back({std::move(name), std::move(clip), speed});
    return *this;
  }
  AnimGraphBuilder& Entry(std::string state) {
    ctrl_->entry = std::move(state);
    return *this;
  }
  // "*" as `from`: from any state.
  AnimGraphBuilder& Transition(std::string from, std::string to) {
    ctrl_->transitions.push_back({std::move(from), std::move(to), {}, std::nullopt});
    return *this;
  }
  // Conditions and exit time of the transition added last.
  AnimGraphBuilder& When(std::string parameter, bool value = true) {
    if (!ctrl_->transitions.empty())
      ctrl_->transitions.back().conditions.push_back({std::move(parameter), value});
    return *this;
  }
  AnimGraphBuilder& ExitTime(float normalized) {
    if (!ctrl_->transitions.empty()) ctrl_->transitions.back().exitAt = normalized;
    return *this;
  }
  // Transitions that name an unknown state or parameter, and an unknown entry, are logged
  // (naming the controller) and left out.
  std::shared_ptr<const AnimGraph> Build();

 private:
  std::shared_ptr<AnimGraph> ctrl_ = std::make_shared<AnimGraph>();
};

}  // namespace engine
