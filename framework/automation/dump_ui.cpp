/*
 * Builds the ui section from the running scene in three steps that fill one shared JSON object:
 * the named elements, the HUD with its coin animations, and the screens. Elements sit at the top
 * level under their object names, next to fixed keys such as "hud" and "coinAnim". The registered
 * function fetches the scene at each dump, so it follows scene changes.
 */
#include "framework/automation/dump_ui.h"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/automation/dump.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/text_label.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_coin_script.h"
#include "framework/hud/ui_level_script.h"
#include "framework/hud/ui_progress_script.h"
#include "framework/hud/ui_star_script.h"
#include "framework/outcome/game_mode_controller_script.h"

namespace automation {
namespace {

// One element: its visibility and, for a label or an input field, its text.
nlohmann::json ElementNode(const engine::SceneObject& o) {
  nlohmann::json node = {{"active", o.liveInTree()}, {"activeFlag", o.liveFlag()}};
  // The input field is tested first, so its text wins on an object that also has a label. Elements
  // with neither get no text key at all.
  if (auto* field = o.Find<engine::TextField>()) {
    node["text"] = field->text();
  } else if (auto* label = o.Find<engine::TextLabel>()) {
    node["text"] = label->text();
  }
  return node;
}

void AddElements(const engine::Scene& scene, nlohmann::json& out) {
  scene.ForEachObject([&](engine::SceneObject& o) {
    // Objects without a name have no key to go under, and those without a UIBox are not UI
    // elements.
    if (o.name().empty() || !o.Find<engine::UIBox>()) return;
    auto it = out.find(o.name());
    // Names are unique in the scenes; where copies exist (flying coins) the first active one
    // is listed, as `click` would pick it.
    if (it != out.end() && !(!(*it)["active"].get<bool>() && o.liveInTree())) return;
    // Reached for a new name, or when the listed copy is inactive and this one is active. Of three
    // copies that are inactive, active and active, the second ends up listed; if none is active,
    // the first stays.
    out[o.name()] = ElementNode(o);
  });
}

std::string TextOf(const engine::TextLabel* t) { return t ? t->text() : ""; }

// Collects HUD values from whichever objects carry the components, so a missing component means
// missing keys. The hud keys are shared by the whole scene and a later object overwrites an
// earlier one, while coin animations are kept apart by object name.
void AddHud(const engine::Scene& scene, nlohmann::json& out) {
  nlohmann::json hud = nlohmann::json::object();
  nlohmann::json anims = nlohmann::json::object();
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (auto* c = o.Find<Brimvale::UICoinScript>()) {
      hud["coin"] = TextOf(c->txt);
      hud["TmpNum"] = c->TmpNum;
    }
    if (auto* l = o.Find<Brimvale::UILevelScript>()) hud["level"] = TextOf(l->txt);
    if (auto* p = o.Find<Brimvale::UIProgressScript>()) {
      // Falls back to a label on the same object when TxtProgress is not set.
      hud["progress"] = TextOf(p->TxtProgress ? p->TxtProgress : o.Find<engine::TextLabel>());
      hud["progressAnimating"] = p->AnimFlg;
      if (auto* box = p->ColorPresentBox.get())
        if (auto* img = box->Find<engine::Image>())
          hud["presentFill"] = DumpNumber(img->fillPortion());
    }
    if (auto* s = o.Find<Brimvale::UIStarScript>()) {
      int lit = 0;
      // A star counts as lit when its image shows the StarTrue picture. Without the test that
      // StarTrue is set, images with no picture could match it and count as lit.
      for (auto* img : s->imgStars)
        if (img && s->StarTrue && img->picture() == s->StarTrue) ++lit;
      hud["starsLit"] = lit;
    }
    if (auto* g = o.Find<Brimvale::GameModeControllerScript>())
      out["review"] = {{"open", static_cast<bool>(g->MsgBox.get())}};
    if (auto* a = o.Find<Brimvale::CoinGetAnimScript>()) {
      int flying = 0;
      // Empty entries in the list are not counted, so this can be less than the list's length.
      for (const auto& c : a->ImgCoinList)
        if (c) ++flying;
      anims[o.name()] = {{"mode", static_cast<int>(a->AnimMode)},
                         {"inFlight", flying},
                         {"AddCoin", a->AddCoin},
                         {"SumCoin", a->SumCoin}};
    }
  });
  if (!hud.empty()) out["hud"] = std::move(hud);
  if (!anims.empty()) out["coinAnim"] = std::move(anims);
}

}  // namespace

nlohmann::json UIDump(const engine::Scene& scene) {
  nlohmann::json out = nlohmann::json::object();
  // Elements go first because AddElements reads "active" from an entry already stored under a
  // name, which the other steps' entries need not have. The later steps overwrite an element that
  // shares one of their keys.
  AddElements(scene, out);
  AddHud(scene, out);
  AddScreensDump(scene, out);
  return out;
}

void RegisterUIDumpSection() {
  RegisterDumpSection("ui", [] {
    const engine::Scene* s = engine::Engine::Get().scene();
    // Without a scene the section is an empty object, so paths below it simply find no value.
    return s ? UIDump(*s) : nlohmann::json::object();
  });
}

}  // namespace automation
