// The reward and collection screens as built: the roulette's slots stand in their sectors
// around the arrow, a spin pays out and leads back; the progress prize is granted; the
// collection's frames pick skins, the gacha draws one, the debug panel opens and writes.
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/automation/dump_ui.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_box.h"
#include "framework/data/item_obj_script.h"
#include "framework/screens/roulette_control_script.h"
#include "scenes_fixture.h"

using namespace scenes_test;

namespace {

// The object must carry a UIBox, since the result of Find is used unchecked.
engine::Vec2 Center(engine::SceneObject* o) {
  return o->Find<engine::UIBox>()->worldCenter();
}

// The angle comes back between -180 and 180, so two nearly equal directions can differ by almost
// 360; callers have to wrap the difference.
float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }

// Turns the arrow by hand to each of the six sectors and compares the selected index with the
// geometry on screen, so the selection rule and the slot layout cannot drift apart.
TEST_F(SceneTest, RouletteArrowPointsAtTheSlotItsAngleSelects) {
  Preset({{"StarCount", 3}});
  Start();  // the main scene sends the player straight on
  Frames(1);
  ASSERT_EQ(scene().name(), "StarRoulette");
  auto* roulette = Find("RouletteControl")->Find<Brimvale::RouletteControlScript>();
  engine::SceneObject* arrow = Find("ImgArrow");
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // One slot per 60 degrees: k = 2 puts the arrow at 120 and must select slot 2.
    arrow->SetAnglesInParent({0, 0, 60.0f * static_cast<float>(k)});
    // Called directly because no frame runs between setting the angle and reading the index.
    roulette->UpdateSelectItem();
    EXPECT_EQ(roulette->SelectIndex, k);
    const engine::Vec2 hub = Center(arrow);
    const float tip = Degrees(Center(Find("ImgArrowPicture")) - hub);
    const float slot = Degrees(Center(Find("RouletteItem" + std::to_string(k))) - hub);
    // The remainder folds the difference into -180 to 180: a tip at 179.9 and a slot at -179.9
    // differ by 359.8, which becomes -0.2 and passes.
    EXPECT_NEAR(std::remainder(tip - slot, 360.0f), 0.0f, 0.5f);
  }
}

TEST_F(SceneTest, RouletteSpinPaysAndTheBackButtonReturns) {
  // ItemObj1 is owned from the start, so presetting the other four leaves no skin to win.
  Preset({{"StarCount", 3}, {"ItemObj2", 1}, {"ItemObj3", 1}, {"ItemObj4", 1}, {"ItemObj5", 1}});
  Start();
  Frames(1);
  ASSERT_EQ(scene().name(), "StarRoulette");
  Frames(3 * 60 + 10);  // caption and speed-up
  ASSERT_TRUE(Shown("ImgStopBtn"));
  Tap("ImgStopBtn");
  // Time for the arrow to slow down and stop after the press.
  Frames(4 * 60 + 10);
  auto dump = automation::UIDump(scene());
  EXPECT_EQ(dump["roulette"]["modeName"], "STOP");
  // Every skin owned: every slot is coins, paid with the fly-in.
  Frames(240);
  EXPECT_TRUE(Shown("ImgBackBtn"));
  EXPECT_TRUE(Shown("TxtNoThanks"));
  EXPECT_FALSE(Shown("ImgOnemoreBtn"));
  EXPECT_EQ(GlobalDataScript::StarCount(), 0);
  // Only a lower bound, so the check does not depend on which slot the arrow stopped at.
  EXPECT_GE(GlobalDataScript::CoinCount(), 100);
  Tap("ImgBackBtn");
  Frames(1);
  EXPECT_EQ(scene().name(), "GameMain");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SceneTest, ProgressPrizeIsTheFirstUnownedSkin) {
  // A stored progress of 100 makes the main scene hand over to the prize screen, as three stars do
  // for the roulette.
  Preset({{"GameProgress", 100}});
  Start();
  Frames(1);
  ASSERT_EQ(scene().name(), "ProgressResult");
  auto dump = automation::UIDump(scene());
  EXPECT_EQ(dump["progress"]["prize"], "ItemObj2");
  EXPECT_EQ(dump["progress"]["picture"], "Icon/Player_2");
  Tap("ImgGetBtn");
  Frames(1);
  EXPECT_TRUE(Shown("TxtSkinGet"));
  EXPECT_FALSE(Shown("ImgGetBtn"));
  // The list counts from 0, so index 1 is ItemObj2, the prize named in the dump above.
  EXPECT_EQ(GlobalDataScript::ItemObjList()[1]->GetFlg(), 1);
  EXPECT_EQ(GlobalDataScript::GameProgress(), 0);
  // A little over two seconds, after which the screen leaves by itself with no further tap.
  Frames(125);
  EXPECT_EQ(scene().name(), "GameMain");
}

TEST_F(SceneTest, CollectionFramesPickOwnedSkinsOnly) {
  Preset({{"ItemObj3", 1}});
  Start();
  ASSERT_TRUE(app->engine().LoadSceneNow("ItemCollection"));
  Frames(2);
  Tap("ItemFrame2");  // not owned: ignored
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj1");
  Tap("ItemFrame3");
  Frames(1);
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj3");
  // Plain auto copies the array out of the temporary dump; a reference would dangle after this
  // statement.
  auto frames = automation::UIDump(scene())["collection"]["frames"];
  ASSERT_EQ(frames.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[i]["name"], "ItemFrame" + std::to_string(i + 1));
    EXPECT_EQ(frames[i]["selected"], i == 2);
    EXPECT_EQ(frames[i]["owned"], i == 0 || i == 2);
  }
  EXPECT_EQ(automation::UIDump(scene())["collection"]["picture"], "Icon/Player_3");
}

TEST_F(SceneTest, CoinGachaWinsASkinAndChargesAtTheWin) {
  // Enough for the first draw at 100 but not for the second at 200: 150 - 100 leaves 50.
  Preset({{"CoinCount", 150}});
  Start();
  ASSERT_TRUE(app->engine().LoadSceneNow("ItemCollection"));
  Frames(2);
  EXPECT_TRUE(Shown("ImgGacha"));
  EXPECT_FALSE(Shown("ImgGachaRe"));
  EXPECT_FALSE(Shown("ImgDebug"));
  Tap("ImgGacha");
  EXPECT_TRUE(Shown("PnlFilter"));
  // The draw is already running here, yet the coins are untouched; they go only when the skin is
  // won.
  EXPECT_EQ(GlobalDataScript::CoinCount(), 150);
  Frames(6 * 60);
  EXPECT_FALSE(Shown("PnlFilter"));
  EXPECT_EQ(GlobalDataScript::CoinCount(), 50);
  // The won skin also becomes the selected one, which is how the test learns what was drawn.
  const std::string won = GlobalDataScript::SelectItemKeyName();
  EXPECT_NE(won, "ItemObj1");
  EXPECT_EQ(GlobalDataScript::GetSelectItemObj()->GetFlg(), 1);
  EXPECT_EQ(automation::UIDump(scene())["gacha"]["ImgGacha"]["price"], "200");
  // Not enough coins for the next price: the button does nothing.
  Tap("ImgGacha");
  EXPECT_FALSE(Shown("PnlFilter"));
}

TEST_F(SceneTest, DebugPanelOpensFromItsButtonAndWritesTheFields) {
  Start();
  // Set after Start, which resets the static stores, and before the collection loads, so the scene
  // comes up with its debug button.
  GlobalDataScript::SetDebugFlg(true);
  ASSERT_TRUE(app->engine().LoadSceneNow("ItemCollection"));
  Frames(2);
  EXPECT_FALSE(Shown("PnlDebugBG"));
  Tap("ImgDebug");
  ASSERT_TRUE(Shown("PnlDebugBG"));
  EXPECT_EQ(Find("IptCoin")->Find<engine::TextField>()->text(), "0");
  // The spaces around the number are there to show that the field's text still reads as 640.
  Find("IptCoin")->Find<engine::TextField>()->SetText(" 640 ");
  Find("IptStar")->Find<engine::TextField>()->SetText("5");
  Tap("BtnOk");
  EXPECT_EQ(GlobalDataScript::CoinCount(), 640);
  // Stars are capped at 3, so the 5 typed above is stored as 3.
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
  Tap("BtnLanguage");
  EXPECT_EQ(automation::UIDump(scene())["debug"]["language"], "日本語");
  Tap("BtnClose");
  Frames(1);
  EXPECT_EQ(scene().name(), "ItemCollection");
  EXPECT_FALSE(Shown("PnlDebugBG"));
}

}  // namespace
