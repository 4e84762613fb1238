/*
 * Turns the JSON text of an animation controller into an AnimGraph. Sections are read in order of
 * dependence: parameters and clips first, then the states that refer to clips, then the entry and
 * the transitions, which are checked against the states and parameters already stored. Faults
 * inside the top object are logged with the path of the offending key and cost only the part
 * concerned, so a controller can come back incomplete; only text that is not JSON, or whose top is
 * not an object, gives nullptr.
 */
#include "engine/anim/anim_json.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Carries the file name into the helpers, so a message reads like "animation file a.json:
// states[2].name: ...". It holds a reference, so the source string has to outlive it.
struct Ctx {
  const std::string& source;
  template <class... A>
  void Error(const std::string& key, const A&... a) const {
    log::Error("animation file ", source, ": ", key, ": ", a...);
  }
};

std::optional<TrackProperty> PropertyFromName(const std::string& n) {
  if (n == "position") return TrackProperty::Position;
  if (n == "rotation") return TrackProperty::Rotation;
  if (n == "scale") return TrackProperty::Scale;
  if (n == "alpha") return TrackProperty::Alpha;
  if (n == "active") return TrackProperty::Active;
  return std::nullopt;
}

// Decides the shape ParseKey expects: a single number, stored in x, or a list of two or three
// components.
bool Scalar(TrackProperty p) {
  return p == TrackProperty::Alpha || p == TrackProperty::Active;
}

// Reads one keyframe: for a scale track, [0.5, [1, 2], "out"] gives time 0.5, x 1, y 2 and the
// ease "out", with z left at Keyframe's default. nullopt means the fault is already logged, and
// the caller drops just this key.
std::optional<Keyframe> ParseKey(const json& j, TrackProperty prop, const Ctx& c,
                                 const std::string& key) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number()) {
    c.Error(key, "expected [time, value] or [time, value, \"ease\"]");
    return std::nullopt;
  }
  Keyframe k;
  k.time = j[0].get<float>();
  const json& v = j[1];
  if (Scalar(prop)) {
    // Lets a track be keyed with true and false, which become 1 and 0.
    if (v.is_boolean()) {
      k.value.x = v.get<bool>() ? 1.0f : 0.0f;
    } else if (v.is_number()) {
      k.value.x = v.get<float>();
    } else {
      c.Error(key, "expected a number as the value");
      return std::nullopt;
    }
  } else {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
      c.Error(key, "expected [x, y] or [x, y, z] as the value");
      return std::nullopt;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) {
        c.Error(key, "expected numbers in the value");
        return std::nullopt;
      }
      k.value[int(i)] = v[i].get<float>();
    }
  }
  if (j.size() == 3) {
    // A third element that is not a string takes the same path as an unknown ease name: the whole
    // key is refused instead of falling back to the default ease.
    const auto e = j[2].is_string() ? EaseFromName(j[2].get<std::string>()) : std::nullopt;
    if (!e) {
      c.Error(key, "expected an ease: linear, step, in, out, inOut or outBack");
      return std::nullopt;
    }
    k.ease = *e;
  }
  return k;
}

// Gives nullptr only when j is not an object. A bad length or loop keeps the clip's default, and
// bad tracks, keys and events are skipped one by one.
std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const json& j, const Ctx& c) {
  const std::string base = "clips." + name;
  if (!j.is_object()) {
    c.Error(base, "expected an object with length, loop, tracks and events");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  if (j.contains("length")) {
    if (j["length"].is_number() && j["length"].get<float>() >= 0)
      clip->length = j["length"].get<float>();
    else
      c.Error(base + ".length", "expected a number of seconds, 0 or more");
  }
  if (j.contains("loop")) {
    if (j["loop"].is_boolean())
      clip->loop = j["loop"].get<bool>();
    else
      c.Error(base + ".loop", "expected true or false");
  }
  if (j.contains("tracks")) {
    const json& tracks = j["tracks"];
    if (!tracks.is_array()) c.Error(base + ".tracks", "expected a list of tracks");
    // The is_array test is repeated in the condition because size() of an object counts its
    // members, and indexing an object by number throws.
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
      const std::string key = base + ".tracks[" + std::to_string(i) + "]";
      const json& t = tracks[i];
      if (!t.is_object()) {
        c.Error(key, "expected an object with target, property and keys");
        continue;
      }
      AnimationTrack tr;
      // A missing target is accepted and leaves the name empty; one of the wrong type drops the
      // track.
      if (t.contains("target")) {
        if (!t["target"].is_string()) {
          c.Error(key + ".target", "expected an object name or path");
          continue;
        }
        tr.target = t["target"].get<std::string>();
      }
      const auto prop = t.contains("property") && t["property"].is_string()
                            ? PropertyFromName(t["property"].get<std::string>())
                            : std::nullopt;
      if (!prop) {
        c.Error(key + ".property", "expected position, rotation, scale, alpha or active");
        continue;
      }
      tr.property = *prop;
      if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
        c.Error(key + ".keys", "expected a non-empty list of keyframes");
        continue;
      }
      for (size_t k = 0; k < t["keys"].size(); ++k)
        if (auto kf =
                ParseKey(t["keys"][k], tr.property, c, key + ".keys[" + std::to_string(k) + "]"))
          tr.keys.push_back(*kf);
      // If every key was refused, the track goes too, so no clip from a file holds a track without
      // keys.
      if (!tr.keys.empty()) clip->tracks.push_back(std::move(tr));
    }
  }
  if (j.contains("events")) {
    const json& ev = j["events"];
    if (!ev.is_array()) c.Error(base + ".events", "expected a list of events");
    for (size_t i = 0; ev.is_array() && i < ev.size(); ++i) {
      const std::string key = base + ".events[" + std::to_string(i) + "]";
      const json& e = ev[i];
      // The order of the tests matters: operator[] on a const object must not be given a missing
      // key, so contains comes first.
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
          !e.contains("method") || !e["method"].is_string() ||
          e["method"].get<std::string>().empty()) {
        c.Error(key, "expected {\"time\": seconds, \"method\": \"Name\"}");
        continue;
      }
      clip->events.push_back({e["time"].get<float>(), e["method"].get<std::string>()});
    }
  }
  // Comes last, when all tracks and events are in place, as in ClipBuilder::Build.
  clip->Finish();
  return clip;
}

// Only ever clears ok, so the caller has to start it at true. It carries on after a fault so that
// each bad entry is logged. With {"Chase": true, "Far": 1} the result holds Chase, but ok is false
// and the caller discards the transition; keeping it with fewer conditions would let it fire too
// easily.
std::vector<AnimCondition> ParseWhen(const json& j, const AnimGraph& ctrl,
                                         const Ctx& c, const std::string& key, bool& ok) {
  std::vector<AnimCondition> out;
  if (!j.is_object()) {
    c.Error(key, "expected an object of parameter: true/false");
    ok = false;
    return out;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_boolean()) {
      c.Error(key + "." + it.key(), "expected true or false");
      ok = false;
      continue;
    }
    if (!ctrl.HasFlag(it.key())) {
      c.Error(key + "." + it.key(), "no parameter of that name (declare it in \"parameters\")");
      ok = false;
      continue;
    }
    out.push_back({it.key(), it.value().get<bool>()});
  }
  return out;
}

}  // namespace

std::shared_ptr<AnimGraph> ParseAnimGraph(std::string_view text,
                                                            const std::string& source) {
  const Ctx c{source};
  // The false turns exceptions off: a syntax error yields a discarded value, tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    log::Error("animation file ", source, ": not valid JSON");
    return nullptr;
  }
  if (!j.is_object()) {
    log::Error("animation file ", source, ": expected an object at the top");
    return nullptr;
  }
  auto ctrl = std::make_shared<AnimGraph>();
  ctrl->name = j.value("name", source);
  if (j.contains("parameters")) {
    const json& p = j["parameters"];
    if (!p.is_object()) c.Error("parameters", "expected an object of name: default (true/false)");
    for (auto it = p.begin(); p.is_object() && it != p.end(); ++it) {
      if (!it.value().is_boolean()) {
        c.Error("parameters." + it.key(), "expected true or false");
        continue;
      }
      ctrl->parameters.push_back({it.key(), it.value().get<bool>()});
    }
  }
  // Lives only during parsing. States share ownership of the clips they name, so one clip can
  // serve several states, and a clip that no state uses is freed on return.
  std::map<std::string, std::shared_ptr<AnimationClip>> clips;
  if (j.contains("clips")) {
    const json& cl = j["clips"];
    if (!cl.is_object()) c.Error("clips", "expected an object of clip name: clip");
    for (auto it = cl.begin(); cl.is_object() && it != cl.end(); ++it)
      if (auto clip = ParseClip(it.key(), it.value(), c)) clips[it.key()] = clip;
  }
  // Without a list of states the controller is still returned, but empty, and every transition is
  // then refused because its target cannot be found.
  if (!j.contains("states") || !j["states"].is_array()) {
    c.Error("states", "expected a list of states");
  } else {
    const json& st = j["states"];
    for (size_t i = 0; i < st.size(); ++i) {
      const std::string key = "states[" + std::to_string(i) + "]";
      const json& s = st[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        c.Error(key, "expected an object with a name");
        continue;
      }
      AnimNode state;
      state.name = s["name"].get<std::string>();
      // FindState returns the first match, so a second state of the same name could never be
      // reached by name.
      if (ctrl->FindState(state.name)) {
        c.Error(key + ".name", "a second state named \"", state.name, "\"");
        continue;
      }
      if (s.contains("clip")) {
        // A clip that is not a string is looked up as an empty name. When the lookup fails, the
        // state is still added, just without a clip.
        const auto name = s["clip"].is_string() ? s["clip"].get<std::string>() : std::string();
        auto found = clips.find(name);
        if (found == clips.end())
          c.Error(key + ".clip", "no clip named \"", name,
                  "\" in \"clips\"; the state holds still");
        else
          state.clip = found->second;
      }
      if (s.contains("speed")) {
        if (s["speed"].is_number())
          state.speed = s["speed"].get<float>();
        else
          c.Error(key + ".speed", "expected a number");
      }
      ctrl->states.push_back(std::move(state));
    }
  }
  if (j.contains("entry")) {
    const auto e = j["entry"].is_string() ? j["entry"].get<std::string>() : std::string();
    if (ctrl->FindState(e))
      ctrl->entry = e;
    else
      c.Error("entry", "expected the name of a state; starting in the first state");
  }
  if (j.contains("transitions")) {
    const json& tr = j["transitions"];
    if (!tr.is_array()) c.Error("transitions", "expected a list of transitions");
    for (size_t i = 0; tr.is_array() && i < tr.size(); ++i) {
      const std::string key = "transitions[" + std::to_string(i) + "]";
      const json& t = tr[i];
      if (!t.is_object()) {
        c.Error(key, "expected an object with from, to and when");
        continue;
      }
      // Example: {"to": "Chase", "when": {"Seen": true}, "exitTime": 0.5} has no from, so it
      // becomes "*": from any state, once half its clip has played and Seen is true. Without
      // exitTime, exitAt stays unset and time plays no part.
      AnimEdge out;
      out.from = t.value("from", std::string("*"));
      out.to = t.contains("to") && t["to"].is_string() ? t["to"].get<std::string>() : "";
      if (out.from != "*" && !ctrl->FindState(out.from)) {
        c.Error(key + ".from", "expected a state name or \"*\"");
        continue;
      }
      if (!ctrl->FindState(out.to)) {
        c.Error(key + ".to", "expected a state name");
        continue;
      }
      bool ok = true;
      if (t.contains("when")) out.conditions = ParseWhen(t["when"], *ctrl, c, key + ".when", ok);
      if (!ok) continue;
      if (t.contains("exitTime")) {
        if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0) {
          c.Error(key + ".exitTime", "expected a number, 0 or more");
          continue;
        }
        out.exitAt = t["exitTime"].get<float>();
      }
      ctrl->transitions.push_back(std::move(out));
    }
  }
  return ctrl;
}

}  // namespace engine
