#pragma once
// An animation controller: boolean parameters, states that each play a clip, and transitions
// between states on parameter values (and optionally once the state has played a share of its
// clip). Built in code (engine/anim/anim_builder.h) or loaded from a JSON file under
// assets/Anim/ (docs/animation.md).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct AnimCondition {
  std::string parameter;
  bool value = true;
};

struct AnimEdge {
  std::string from;  // "*": from any state (never into the state it would leave)
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  // Normalised time of the state (1 = one play of its clip) before the transition may fire.
  std::optional<float> exitAt;
};

struct AnimNode {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds still
  float speed = 1.0f;
};

struct AnimGraph {
  std::string name;
  std::vector<std::pair<std::string, bool>> parameters;  // name, default
  std::vector<AnimNode> states;
  std::string entry;  // empty: the first state
  std::vector<AnimEdge> transitions;

  const AnimNode* FindState(std::string_view name) const;
  bool HasFlag(std::string_view name) const;
  const std::string& entryState() const;

  // A controller registered in code under this resource path (AssetStore::Register), or else
  // the file assets/<path>.json, parsed once and kept. nullptr (logged) when neither exists or
  // the file is not a controller.
  static std::shared_ptr<const AnimGraph> Load(std::string_view path);
};

}  // namespace engine
