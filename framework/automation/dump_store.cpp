// The `store` and `platform` sections of the state dump.
#include "framework/automation/dump_store.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "framework/automation/dump.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"

namespace automation {

nlohmann::json StoreDump() {
  using G = Brimvale::GlobalDataScript;
  // Made an array up front, so owning nothing dumps as []. Null entries are skipped and the order
  // follows ItemObjList, which means owned.0 is the first owned item, not the first item.
  nlohmann::json owned = nlohmann::json::array();
  for (const auto& item : G::ItemObjList())
    if (item && item->GetFlg() == Brimvale::ItemObjScript::GET_FLG_TRUE)
      owned.push_back(item->KeyName());
  // Values are read afresh on each call. The mode and the reward are cast to int, so a condition
  // compares them with a number and not a name.
  return {
      {"GameMode", static_cast<int>(G::GameMode())},
      {"NowLevel", G::NowLevel()},
      {"StageNum", G::StageNum()},
      {"CoinCount", G::CoinCount()},
      {"StarCount", G::StarCount()},
      {"GameProgress", G::GameProgress()},
      {"TempCoin", G::TempCoin()},
      {"TempStar", G::TempStar()},
      {"RewardID", static_cast<int>(G::RewardID())},
      {"SelectItemKeyName", G::SelectItemKeyName()},
      {"owned", std::move(owned)},
      {"VibeSelectFlg", G::VibeSelectFlg()},
      {"TutorialFlg", G::TutorialFlg()},
      {"BonusUpGameCoinRate", G::BonusUpGameCoinRate()},
      {"CollectionGachaFlg", G::CollectionGachaFlg()},
      {"CollectionCoinNum", G::CollectionCoinNum()},
      {"DebugFlg", G::DebugFlg()},
      {"GameSkipFlg", G::GameSkipFlg()},
      {"FailedSkipFlg", G::FailedSkipFlg()},
      {"OneMoreFlg", G::OneMoreFlg()},
      {"SkinsFlg", G::SkinsFlg()},

  };
}

nlohmann::json PlatformDump() {
  // Both pairs of braces are needed: the inner pair is one key with its value, while a single pair
  // of braces would make a two-element array.
  return {{"lastOpenedUrl", engine::Platform::LastOpenedUrl()}};
}

// Calling this again just replaces both entries with equal ones, since registration goes by name.
void RegisterStoreDumpSections() {
  RegisterDumpSection("store", [] { return StoreDump(); });
  RegisterDumpSection("platform", [] { return PlatformDump(); });
}

}  // namespace automation
