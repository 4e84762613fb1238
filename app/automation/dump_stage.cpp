// The `stage` section of the state dump.
#include "app/automation/dump_stage.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/automation/stage_controllers.h"
#include "framework/automation/dump.h"
#include "engine/anim/anim_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/text_label.h"
#include "stage/opening/opning_manager.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/human_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/play/piece_manager.h"
#include "stage/startup/game_main_script.h"

namespace automation {
namespace {

// Three plain values in braces make a JSON array, so a vector is written as [x, y, z] without
// keys.
nlohmann::json Vec(engine::Vec3 v) {
  return {DumpNumber(v.x), DumpNumber(v.y), DumpNumber(v.z)};
}

// The switch has no default, so a compiler that checks enum switches can point at a mode added
// later. A value outside the enumeration falls through to PROWL.
const char* CleanerModeName(HumanManager::MOVE_MODE m) {
  switch (m) {
    case HumanManager::PROWL: return "PROWL";
    case HumanManager::CHASE: return "CHASE";
    case HumanManager::CATCH: return "CATCH";
    case HumanManager::CLEAN: return "CLEAN";
  }
  return "PROWL";
}

const char* LionModeName(LionManager::MOVE_MODE m) {
  switch (m) {
    case LionManager::PROWL: return "PROWL";
    case LionManager::CHASE: return "CHASE";
    case LionManager::CATCH: return "CATCH";
  }
  return "PROWL";
}

// Without a player each name is still written, as false, so the keys stay the same whether or not
// the animation exists.
nlohmann::json Flags(const engine::AnimPlayer* a, std::initializer_list<const char*> names) {
  nlohmann::json out = nlohmann::json::object();
  for (const char* n : names) out[n] = a ? a->Flag(n) : false;
  return out;
}

// Looks at the stage's direct children only and keeps their order. Children without a PieceManager
// are passed over, and a stage without stones gives an empty array rather than null.
nlohmann::json Stones(const engine::SceneObject& stage) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& ch : stage.children()) {
    auto* p = ch->Find<PieceManager>();
    if (!p) continue;
    out.push_back({{"name", ch->name()},
                   {"position", Vec(ch->position())},
                   {"goal", Vec(p->PosGoal())},
                   {"resting", p->Resting()}});
  }
  return out;
}

// The animation reference may be empty here: Flags takes the null pointer and reports each flag as
// false.
nlohmann::json Cleaner(const HumanManager& h) {
  return {{"name", h.object()->name()},
          {"position", Vec(h.object()->position())},
          {"mode", CleanerModeName(h._moveMode)},
          {"flags", Flags(h._animPlayer.get(), {"Cleaning", "Chase", "Panic", "Catch"})}};
}

nlohmann::json Lion(const LionManager& l) {
  return {{"name", l.object()->name()},
          {"position", Vec(l.object()->position())},
          {"mode", LionModeName(l._moveMode)},
          {"chaseTimer", DumpNumber(l._chaseTimer)},
          {"flags", Flags(l._animLion.get(), {"Chase", "Wait", "Catch"})}};
}

// The label comes from the component's own reference if that is set, otherwise from a search on
// the counter's object; if both fail, the text is empty. `count` is the component's stored number,
// while `spots` is gathered from the children, so the two are independent readings.
nlohmann::json Dirt(const DirtParent& d) {
  const engine::TextLabel* label = d._textDirtCnt.get();
  if (!label)
    if (auto* o = d.txtDirtCnt.get()) label = o->Find<engine::TextLabel>();
  nlohmann::json spots = nlohmann::json::array();
  for (const auto& ch : d.object()->children()) {
    auto* spot = ch->Find<DirtManager>();
    if (!spot) continue;
    spots.push_back({{"name", ch->name()},
                     {"position", Vec(ch->position())},
                     {"time", DumpNumber(spot->_dirtTimer)}});
  }
  return {{"text", label ? label->text() : ""},
          {"count", d._dirtCount},
          {"spots", std::move(spots)}};
}

// Without an opening, `present` is the only key, so a reader has to test it before asking for the
// others.
nlohmann::json Opening(const OpningManager* o) {
  if (!o) return {{"present", false}};
  return {{"present", true},
          {"_whiteIn", o->_whiteIn},
          {"_whiteOut", o->_whiteOut},
          {"_screenColor", DumpNumber(o->_screenColor)}};
}

}  // namespace

// `loaded`, `opening` and `camera` are written in every dump. The keys from `name` to `dirt`
// appear only when there is a stage, so a reader checks `loaded` first.
nlohmann::json StageDump(const engine::Scene* scene) {
  const auto [main, opening] = FindStageControllers(scene);
  nlohmann::json out = nlohmann::json::object();
  engine::SceneObject* stage = main ? main->LevelStage.get() : nullptr;
  out["loaded"] = stage != nullptr;
  if (stage) {
    out["name"] = stage->name();
    out["stones"] = Stones(*stage);
    auto* human = stage->FindInSubtree<HumanManager>();
    auto* lion = stage->FindInSubtree<LionManager>();
    auto* dirt = stage->FindInSubtree<DirtParent>();
    // A default-constructed json is null, so a character or dirt container missing from an
    // existing stage keeps its key with a null value.
    out["cleaner"] = human ? Cleaner(*human) : nlohmann::json();
    out["lion"] = lion ? Lion(*lion) : nlohmann::json();
    out["dirt"] = dirt ? Dirt(*dirt) : nlohmann::json();
  }
  out["opening"] = Opening(opening);
  // The primary camera is looked up globally, not through `scene`, so it is asked for only when a
  // scene was passed in.
  if (const engine::Camera* cam = scene ? engine::Camera::Primary() : nullptr) {
    out["camera"] = {{"position", Vec(cam->object()->position())},
                     {"angles", Vec(cam->object()->angles())}};
  } else {
    out["camera"] = nullptr;
  }
  return out;
}

// The scene is fetched inside the callback, at the time of each dump, so registering needs no
// running engine and a later scene change is picked up. Exists() is tested before Get(), and
// without an engine StageDump receives a null scene.
void RegisterStageDumpSection() {
  RegisterDumpSection("stage", [] {
    return StageDump(engine::Engine::Exists() ? engine::Engine::Get().scene() : nullptr);
  });
}

}  // namespace automation
