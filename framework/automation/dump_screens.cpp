// The reward and collection screens' part of the `ui` dump.
#include <nlohmann/json.hpp>
#include <string>

#include "framework/automation/dump.h"
#include "framework/automation/dump_ui.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "framework/data/item_obj_script.h"
#include "framework/screens/collection_debug_script.h"
#include "framework/screens/item_collection_scroll_view_script.h"
#include "framework/screens/item_control_script.h"
#include "framework/screens/item_gacha_script.h"
#include "framework/screens/progress_result_script.h"
#include "framework/screens/refusal_shake.h"
#include "framework/screens/roulette_control_script.h"
#include "framework/screens/roulette_item_script.h"

namespace automation {
namespace {

// The position in the table is the mode number, so the order must follow the modes: 0 gives START
// and 6 gives ONE_MORE. A number outside 0 to 6 reads as STOP instead of running past the array; a
// new mode needs both a name and a higher bound.
const char* RouletteModeName(int mode) {
  static const char* names[] = {"START",        "SPEED_UP", "SPEED_MAX", "SPEED_DOWN",
                                "SPEED_DOWN_2", "STOP",     "ONE_MORE"};
  return mode >= 0 && mode <= 6 ? names[mode] : "STOP";
}

// A picture or field that is not set reads as empty text, so the key stays in the dump.
std::string PictureOf(const engine::Image* img) { return img ? img->picturePath() : ""; }
std::string FieldText(const engine::TextField* f) { return f ? f->text() : ""; }

nlohmann::json Roulette(const Brimvale::RouletteControlScript& r) {
  nlohmann::json slots = nlohmann::json::array();
  // Each position adds an entry even when its slot is missing, which keeps the index in the dump
  // equal to the index in RItems. Such an entry holds ItemNum alone, and a path to its other keys
  // finds nothing.
  for (int i = 0; i < Brimvale::RouletteControlScript::ROULETTE_NUM; ++i) {
    const Brimvale::RouletteItemScript* slot = r.RItems[i];
    nlohmann::json s = {{"ItemNum", r.ItemNum[i]}};
    if (slot) {
      s["Num"] = slot->Num;
      s["item"] = slot->ItemObj ? slot->ItemObj->KeyName() : "";
      s["selected"] = slot->ImgFrame && slot->ImgFrame->liveFlag();
      s["text"] = slot->TxtNum ? slot->TxtNum->text() : "";
    }
    slots.push_back(std::move(s));
  }
  return {{"mode", r.RouletteMode},
          {"modeName", RouletteModeName(r.RouletteMode)},
          {"arrowAngle", DumpNumber(r.ArrowAngle())},
          {"SelectIndex", r.SelectIndex},
          {"slots", std::move(slots)}};
}

nlohmann::json Progress(const Brimvale::ProgressResultScript& p) {
  // Until its first frame the screen has not decided its prize yet.
  const bool granted = p.TxtSkinGet && p.TxtSkinGet->liveFlag();
  // The started test comes first, so an active prize label counts as granted only once the screen
  // has started.
  const char* state = !p.started() ? "starting" : granted ? "granted" : "offering";
  // A screen without an item reports "coins" as its prize. The picture comes from the image on the
  // screen's own object.
  return {{"prize", p.ItemObj ? p.ItemObj->KeyName() : "coins"},
          {"picture", PictureOf(p.object()->Find<engine::Image>())},
          {"amount", p.TxtNum ? p.TxtNum->text() : ""},
          {"state", state}};
}

// An object without the component counts as not shaking, so callers need no test of their own.
bool Shaking(const engine::SceneObject& o) {
  auto* s = o.Find<Brimvale::RefusalShake>();
  return s && s->Shaking();
}

nlohmann::json Collection(const Brimvale::ItemCollectionScrollViewScript& v) {
  nlohmann::json frames = nlohmann::json::array();
  for (const auto& ref : v.ItemList) {
    const engine::SceneObject* frame = ref.get();
    // Entries whose object is gone are left out, so a position in frames can be lower than the one
    // in ItemList. Identify a frame by its name or item, not by its index.
    if (!frame) continue;
    auto* c = frame->Find<Brimvale::ItemControlScript>();
    // A frame without the control script, or without an item, is still listed, with an empty item
    // and owned false. The pointer tests below depend on this order of checks.
    const auto item = c ? c->ItemObj() : nullptr;
    // Only the red part of the tint is dumped. A value of 0 can mean either a tint without red or
    // a missing image.
    frames.push_back({{"name", frame->name()},
                      {"item", item ? item->KeyName() : ""},
                      {"owned", item && item->GetFlg() == Brimvale::ItemObjScript::GET_FLG_TRUE},
                      {"selected", c && c->ImgSelect && c->ImgSelect->liveFlag()},
                      {"tintR", c && c->ImgItem ? DumpNumber(c->ImgItem->color.r) : 0.0},
                      {"shaking", Shaking(*frame)}});
  }
  return {{"KeyName", v.KeyName},
          {"picture", PictureOf(v.ImgSelectItem)},
          {"frames", std::move(frames)}};
}

nlohmann::json Gacha(const Brimvale::ItemGachaScript& g) {
  nlohmann::json items = nlohmann::json::array();
  // A null item becomes an empty string and is not skipped, so positions match those in
  // NotGetItems.
  for (const auto& item : g.NotGetItems) items.push_back(item ? item->KeyName() : "");
  // There is no separate flag behind "paid": it is true exactly when the price label is set, and
  // "price" is that label's text.
  return {{"mode", g.AnimMode},
          {"NotGetItems", std::move(items)},
          {"SelectItemNum", g.SelectItemNum},
          {"paid", g.TxtGachaPrice != nullptr},
          {"price", g.TxtGachaPrice ? g.TxtGachaPrice->text() : ""},
          {"active", g.object()->liveInTree()},
          {"shaking", Shaking(*g.object())}};
}

nlohmann::json Debug(const Brimvale::CollectionDebugScript& d) {
  // Stays empty when the button is gone or has no label beneath it. The language is read from the
  // label as shown, not from a setting.
  std::string language;
  if (auto* btn = d.BtnLanguage.get())
    if (auto* label = btn->FindInSubtree<engine::TextLabel>()) language = label->text();
  return {{"open", d.Pnl && d.Pnl->liveInTree()},
          {"IptCoin", FieldText(d.IptCoin)},
          {"IptStar", FieldText(d.IptStar)},
          {"IptLevel", FieldText(d.IptLevel)},
          {"IptProgress", FieldText(d.IptProgress)},
          {"IptTutorial", FieldText(d.IptTutorial)},
          {"language", language},
          {"version", d.txtVer ? d.txtVer->text() : ""}};
}

}  // namespace

// Works in a single pass over the scene, and a key appears only when its component is found.
// Roulette, progress, collection and debug have one fixed key each, so with two such components
// the one visited last is kept.
void AddScreensDump(const engine::Scene& scene, nlohmann::json& out) {
  nlohmann::json gachas = nlohmann::json::object();
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (auto* r = o.Find<Brimvale::RouletteControlScript>()) out["roulette"] = Roulette(*r);
    if (auto* p = o.Find<Brimvale::ProgressResultScript>()) out["progress"] = Progress(*p);
    if (auto* v = o.Find<Brimvale::ItemCollectionScrollViewScript>())
      out["collection"] = Collection(*v);
    // Keyed by object name, so several gachas can stand side by side as long as their names
    // differ.
    if (auto* g = o.Find<Brimvale::ItemGachaScript>()) gachas[o.name()] = Gacha(*g);
    if (auto* d = o.Find<Brimvale::CollectionDebugScript>()) out["debug"] = Debug(*d);
  });
  // Added only when filled, so a scene without a gacha has no such key instead of an empty object.
  if (!gachas.empty()) out["gacha"] = std::move(gachas);
}

}  // namespace automation
