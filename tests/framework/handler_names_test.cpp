// Scenes bind pointer-up handlers and delayed calls by name: every handler a scene or a delayed
// call names must be registered under that name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/hud/btn_game_back_script.h"
#include "framework/hud/btn_game_clear_bonus_script.h"
#include "framework/hud/btn_next_collection_script.h"
#include "framework/hud/btn_next_lv_script.h"
#include "framework/hud/btn_retry_script.h"
#include "framework/hud/btn_reward_coin_script.h"
#include "framework/hud/btn_select_vibe_script.h"
#include "framework/hud/btn_skip_script.h"
#include "framework/outcome/game_mode_controller_script.h"
#include "framework/screens/collection_debug_script.h"
#include "framework/screens/item_control_script.h"
#include "framework/screens/item_gacha_script.h"
#include "framework/screens/progress_result_script.h"
#include "framework/screens/roulette_control_script.h"

namespace {

using namespace Brimvale;

// One row of the table: a component type and the names it must answer to. The type's name is there
// only for the failure message.
struct Case {
  const char* component;
  // A factory returning the base type lets unrelated component classes share one table.
  std::function<std::shared_ptr<engine::Component>()> make;
  std::vector<std::string> methods;
};

// Needs a T that derives from engine::Component and can be constructed without arguments; the
// pointer converts to the base on return.
template <class T>
std::shared_ptr<engine::Component> Make() {
  return std::make_shared<T>();
}

// Names in strings are not checked by the compiler, so renaming a handler without its registration
// would still build and show up only when the name is looked up. The table is kept by hand: a
// newly bound handler is covered only once its name is added here.
TEST(HandlerNames, EveryBoundHandlerIsRegisteredUnderItsName) {
  const Case cases[] = {
      {"GameModeControllerScript", Make<GameModeControllerScript>, {"ReviewShow"}},
      {"BtnGameBackScript", Make<BtnGameBackScript>, {"PointerUpUI"}},
      {"BtnGameClearBonusScript", Make<BtnGameClearBonusScript>, {"PointerUpUI"}},
      {"BtnNextCollectionScript", Make<BtnNextCollectionScript>, {"PointerUpUI"}},
      {"BtnNextLvScript", Make<BtnNextLvScript>, {"PointerUpUI"}},
      {"BtnRetryScript", Make<BtnRetryScript>, {"PointerUpUI"}},
      {"BtnRewardCoinScript", Make<BtnRewardCoinScript>, {"PointerUpUI"}},
      {"BtnSelectVibeScript", Make<BtnSelectVibeScript>, {"PointerUpUI"}},
      {"BtnSkipScript", Make<BtnSkipScript>, {"PointerUpUI"}},
      {"RouletteControlScript",
       Make<RouletteControlScript>,
       {"PointerUpStop", "PointerUpOnemore", "RouletteStart"}},
      {"ProgressResultScript",
       Make<ProgressResultScript>,
       {"PointerUpGet", "PointerUpNoThanks", "ReturnGameScene"}},
      {"ItemControlScript", Make<ItemControlScript>, {"PointerUpSelectItem"}},
      {"ItemGachaScript",
       Make<ItemGachaScript>,
       {"PointerUpGacha", "PointerUpGachaRe", "HideEffect"}},
      {"CollectionDebugScript",
       Make<CollectionDebugScript>,
       {"PointerUpImgDebug", "OnClickBtnOk", "OnClickBtnInitGacha", "OnClickBtnOpenGacha",
        "OnClickBtnLanguage", "OnClickBtnClose"}},
  };
  for (const auto& c : cases) {
    // The component is not attached to any scene object and no frame runs, so its names must be
    // known as soon as it is constructed.
    const auto component = c.make();
    // EXPECT lets the loop go on, so one run lists every missing name, for instance as
    // "BtnSkipScript.PointerUpUI".
    for (const auto& m : c.methods) EXPECT_TRUE(component->HasMethod(m)) << c.component << "." << m;
  }
}

}  // namespace
