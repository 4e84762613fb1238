/*
 * Reads the stored game values into text fields once, and writes them back only when the OK
 * handler runs, so typed text changes nothing before that. The skin and language handlers take
 * effect at once, without OK. Buttons reach the handlers through the names registered in the
 * constructor. The values live in GlobalDataScript and LanguageScript; the component keeps no copy
 * of its own besides the field texts.
 */
#include "framework/screens/collection_debug_script.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text_field.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/data/language_script.h"
#include "framework/hud/ui_access.h"
#include "framework/screens/debug_number.h"

namespace Brimvale {

CollectionDebugScript::CollectionDebugScript() {
  RegisterMethod("PointerUpImgDebug", [this] { PointerUpImgDebug(); });
  RegisterMethod("OnClickBtnOk", [this] { OnClickBtnOk(); });
  RegisterMethod("OnClickBtnInitGacha", [this] { OnClickBtnInitGacha(); });
  RegisterMethod("OnClickBtnOpenGacha", [this] { OnClickBtnOpenGacha(); });
  RegisterMethod("OnClickBtnLanguage", [this] { OnClickBtnLanguage(); });
  RegisterMethod("OnClickBtnClose", [this] { OnClickBtnClose(); });
}
namespace {

// Skips a field that is not wired, so a scene may leave some of them out of the display.
void Fill(engine::TextField* field, int value) {
  if (field) field->SetText(std::to_string(value));
}

}  // namespace

void CollectionDebugScript::OnBeforeFirstUpdate() {
  Fill(IptCoin, GlobalDataScript::CoinCount());
  Fill(IptStar, GlobalDataScript::StarCount());
  Fill(IptLevel, GlobalDataScript::NowLevel());
  Fill(IptProgress, GlobalDataScript::GameProgress());
  Fill(IptTutorial, GlobalDataScript::TutorialFlg());
  ShowLanguage();
  ui::SetText(txtVer, std::string("FW : ") + GlobalDataScript::FRAMEWORK_VER);
}

void CollectionDebugScript::ShowLanguage() {
  auto* btn = BtnLanguage.get();
  auto* label = btn ? btn->FindInSubtree<engine::TextLabel>() : nullptr;
  ui::SetText(label, LanguageScript::LanguageNo() == LanguageScript::SYSTEM_LANGUAGE_JP
                         ? LANGUAGE_JP_LABEL
                         : LANGUAGE_EN_LABEL);
}

void CollectionDebugScript::PointerUpImgDebug() {
  if (auto* pnl = Pnl.get()) pnl->SetLive(!pnl->liveFlag());
}

// There is no rollback: with 500 coins, 7 stars and an empty level field, the coins and stars are
// stored, while level, progress and tutorial flag keep their old values.
void CollectionDebugScript::OnClickBtnOk() {
  struct Field {
    const char* name;
    engine::TextField* input;
    std::function<void(int)> store;
  };
  const std::array<Field, 5> fields = {{
      {"coin", IptCoin, [](int v) { GlobalDataScript::SetCoinCount(v); }},
      {"star", IptStar, [](int v) { GlobalDataScript::SetStarCount(v); }},
      {"level", IptLevel, [](int v) { GlobalDataScript::SetNowLevel(v); }},
      {"progress", IptProgress, [](int v) { GlobalDataScript::SetGameProgress(v); }},
      {"tutorial", IptTutorial, [](int v) { GlobalDataScript::SetTutorialFlg(v); }},
  }};
  // Written in order; the first field that does not parse stops the rest.
  for (const auto& f : fields) {
    // An unwired field reads as empty text, which ParseDebugNumber rejects, so it stops the loop
    // just as a bad entry does.
    const std::string text = f.input ? f.input->text() : "";
    const auto value = ParseDebugNumber(text);
    if (!value) {
      engine::log::Warn("debug panel: the ", f.name, " field \"", text,
                        "\" is not a whole number in the 32-bit range; it and the fields after "
                        "it were not stored");
      return;
    }
    f.store(*value);
  }
}

void CollectionDebugScript::OnClickBtnInitGacha() {
  const auto& items = GlobalDataScript::ItemObjList();
  for (const auto& item : items) item->DebugInitGetFlg();
  // With no skins there is nothing to select, and front() on an empty list would be undefined
  // behaviour.
  if (items.empty()) return;
  // The first skin is given back and selected, so the selection does not stay on a skin that was
  // just taken away.
  items.front()->OpenItem();
  GlobalDataScript::SetSelectItemKeyName(items.front()->KeyName());
}

void CollectionDebugScript::OnClickBtnOpenGacha() {
  for (const auto& item : GlobalDataScript::ItemObjList()) item->OpenItem();
}

void CollectionDebugScript::OnClickBtnLanguage() {
  // Any language other than SYSTEM_LANGUAGE_JP counts as the other side of the switch, so a press
  // from there goes to SYSTEM_LANGUAGE_JP.
  LanguageScript::SetLanguageNo(LanguageScript::LanguageNo() == LanguageScript::SYSTEM_LANGUAGE_JP
                                    ? LanguageScript::SYSTEM_LANGUAGE_NO_JP
                                    : LanguageScript::SYSTEM_LANGUAGE_JP);
  // ShowLanguage reads the language back, so it has to come after SetLanguageNo or the button
  // would keep the old label.
  ShowLanguage();
  LanguageScript::LoadCsv();
}

void CollectionDebugScript::OnClickBtnClose() {
  ui::Show(Pnl, false);
  // Skin frames are dimmed only when they are set up, and ItemControlScript::UpdateItem does not
  // dim them again, so frames must be built anew to show skins that were taken away.
  engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_ITEM_COLLECTION);
}

}  // namespace Brimvale
