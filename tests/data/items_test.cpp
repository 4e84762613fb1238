// The skin catalogue and the gacha price ladder: rebuilt from the store's owned flags, item 1
// always owned, only real changes written, and a price that climbs ten steps and stays.
#include "data/data_fixture.h"

namespace {

using Brimvale::ItemObjScript;

// Building the catalogue writes a flag for item 1 alone. The other items have no key at all, and a
// missing key reads as not owned.
TEST_F(DataTest, AFreshCatalogueOwnsOnlyItemOne) {
  BuildCatalogue();
  const auto& items = G::ItemObjList();
  ASSERT_EQ(items.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    const auto& item = items[n - 1];
    const std::string key = "ItemObj" + std::to_string(n);
    EXPECT_EQ(item->KeyName(), key);
    EXPECT_EQ(item->IconFile(), "Icon/Player_" + std::to_string(n));
    EXPECT_EQ(item->ObjPrefab(), "Player/Player" + std::to_string(n));
    EXPECT_EQ(item->GetFlg(), n == 1 ? ItemObjScript::GET_FLG_TRUE : ItemObjScript::GET_FLG_FALSE);
    EXPECT_EQ(engine::Preferences::HasKey(key), n == 1) << key;
  }
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj1"), 1);
  // A fresh store selects ItemObj1, so the lookup must return the very record held at index 0.
  EXPECT_EQ(G::GetSelectItemObj(), items[0]);
}

TEST_F(DataTest, ARebuildReadsTheOwnedFlagsAsTheyAreStoredThen) {
  BuildCatalogue();
  // The pointer is copied out of the list because the rebuild puts new records in the list's
  // place.
  const auto old = G::ItemObjList()[2];
  engine::Preferences::SetInt("ItemObj3", 1);
  EXPECT_EQ(old->GetFlg(), 0);  // a record reads its flag once, when it is made
  BuildCatalogue();
  EXPECT_NE(G::ItemObjList()[2], old);
  EXPECT_EQ(G::ItemObjList()[2]->GetFlg(), 1);
  Restart();
  // The restart empties the catalogue, so it has to be built again before an item can be looked
  // up.
  BuildCatalogue();
  EXPECT_EQ(G::ItemObjList()[2]->GetFlg(), 1);
}

// The search goes by catalogue position and not by the order in which items were opened: opening 3
// and then 2 gives 4, while owning 2 and 4 gives the gap at 3.
TEST_F(DataTest, TheFirstUnownedItemInCatalogueOrder) {
  struct Case {
    std::vector<int> owned;  // besides item 1
    int expected;            // 0: none
  };
  const Case cases[] = {
      {{}, 2}, {{2}, 3}, {{2, 4}, 3}, {{3, 2}, 4}, {{2, 3, 4}, 5}, {{2, 3, 4, 5}, 0},
  };
  for (const auto& c : cases) {
    // The flags must be cleared before the catalogue is built, since records made earlier would
    // still hold the previous row's ownership.
    engine::Preferences::Store().DeleteAll();
    BuildCatalogue();
    for (int n : c.owned) G::ItemObjList()[n - 1]->OpenItem();
    auto item = G::GetNotHaveItem();
    if (c.expected == 0) {
      EXPECT_EQ(item, nullptr);
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->KeyName(), "ItemObj" + std::to_string(c.expected));
    }
  }
}

TEST_F(DataTest, OpeningAnOwnedItemWritesNothingAndTheDebugResetAlwaysWrites) {
  BuildCatalogue();
  auto first = G::ItemObjList()[0];
  auto second = G::ItemObjList()[1];
  // The record was made before this write and still holds 1, so OpenItem sees an owned item and
  // returns without storing.
  engine::Preferences::SetInt("ItemObj1", 7);  // a marker: any write would replace it
  first->OpenItem();
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj1"), 7);
  EXPECT_EQ(first->GetFlg(), 1);

  second->OpenItem();
  EXPECT_EQ(second->GetFlg(), 1);
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj2"), 1);

  auto third = G::ItemObjList()[2];
  for (const auto& item : {first, third}) {  // owned and not owned alike
    item->DebugInitGetFlg();
    EXPECT_EQ(item->GetFlg(), 0);
    EXPECT_TRUE(engine::Preferences::HasKey(item->KeyName()));
    // The default of -1 tells a stored 0 from a missing key, which matters for the third item
    // because it had no key before the reset.
    EXPECT_EQ(engine::Preferences::GetInt(item->KeyName(), -1), 0);
  }
}

TEST_F(DataTest, ListsOfDifferentLengthsChangeNothing) {
  BuildCatalogue();
  // This is a copy of the list, so the comparison at the end checks that the same records are
  // still there in the same order.
  const auto before = G::ItemObjList();
  testutil::LogRecorder log;
  G::InitItems({"Icon/Player_1", "Icon/Player_2", "Icon/Player_3"},
               {"Player/Player1", "Player/Player2"});
  EXPECT_TRUE(log.Has("The number of items does not match."));
  EXPECT_EQ(G::ItemObjList(), before);
}

TEST_F(DataTest, EmptyListsGiveAnEmptyCatalogue) {
  G::InitItems({}, {});
  EXPECT_TRUE(G::ItemObjList().empty());
  // Both lookups answer null on an empty catalogue, even though the store still names a selected
  // item, so callers need a null check.
  EXPECT_EQ(G::GetNotHaveItem(), nullptr);
  EXPECT_EQ(G::GetSelectItemObj(), nullptr);
}

// The comparison is case-sensitive, and the setter accepts names that no item has. A bad name
// shows up only as a null from GetSelectItemObj.
TEST_F(DataTest, TheSelectionMatchesKeyNamesExactly) {
  BuildCatalogue();
  struct Case {
    const char* selected;
    int expected;  // 0: none
  };
  const Case cases[] = {
      {"ItemObj2", 2}, {"ItemObj5", 5}, {"itemobj2", 0}, {"ItemObj6", 0}, {"", 0}};
  for (const auto& c : cases) {
    G::SetSelectItemKeyName(c.selected);
    auto item = G::GetSelectItemObj();
    if (c.expected == 0)
      EXPECT_EQ(item, nullptr) << c.selected;
    else
      EXPECT_EQ(item, G::ItemObjList()[c.expected - 1]) << c.selected;
  }
}

// UpdateGachaPrice adds one to the step without looking at the ladder's length, and
// GetNowGachaPrice does the cutting. The tenth update leaves step 10, the eleventh price request
// cuts it to 9 and charges 1000, and the eleventh update makes it 10 again.
TEST_F(DataTest, ElevenDrawsClimbTheLadderAndStayOnTheTop) {
  std::vector<int> paid;
  for (int draw = 0; draw < 11; ++draw) {
    paid.push_back(G::GetNowGachaPrice());
    G::UpdateGachaPrice();
  }
  EXPECT_EQ(paid, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1000}));
  EXPECT_EQ(engine::Preferences::GetInt("GachaPriceIndex"), 10);  // the step past the top
  EXPECT_EQ(G::GetNowGachaPrice(), 1000);
  EXPECT_EQ(engine::Preferences::GetInt("GachaPriceIndex"), 9);  // cut back when asked
}

// The cut works at both ends and is stored: 12 becomes step 9 and costs 1000, -3 becomes step 0
// and costs 100. A step inside the ladder, such as 3, is left alone and costs 400.
TEST_F(DataTest, AStoredStepOutsideTheLadderIsCutWhenThePriceIsAsked) {
  struct Case {
    int stored;
    int price;
    int storedAfter;
  };
  const Case cases[] = {{12, 1000, 9}, {10, 1000, 9}, {9, 1000, 9}, {3, 400, 3}, {-3, 100, 0}};
  for (const auto& c : cases) {
    engine::Preferences::SetInt("GachaPriceIndex", c.stored);
    Restart();
    EXPECT_EQ(engine::Preferences::GetInt("GachaPriceIndex"), c.stored);  // loading writes nothing
    EXPECT_EQ(G::GetNowGachaPrice(), c.price) << c.stored;
    EXPECT_EQ(engine::Preferences::GetInt("GachaPriceIndex"), c.storedAfter) << c.stored;
  }
  // The last row left the step at 0, so one update makes it 1.
  G::UpdateGachaPrice();  // from the first step, the next draw costs the second price
  EXPECT_EQ(G::GetNowGachaPrice(), 200);
}

// What is saved is the position in the ladder and not the price. Two updates give step 2, which
// picks 300 from the refilled list, so a refill with other prices would change the cost.
TEST_F(DataTest, ThePriceStepOutlivesARestartAndALadderRefill) {
  G::UpdateGachaPrice();
  G::UpdateGachaPrice();
  Restart();
  auto& ladder = G::GachaPrice();  // the main scene refills it at every start
  ladder.clear();
  for (int p = 100; p <= 1000; p += 100) ladder.push_back(p);
  EXPECT_EQ(G::GetNowGachaPrice(), 300);
}

TEST_F(DataTest, AnEmptiedLadderCostsNothingInsteadOfCrashing) {
  // With no entries there is no last step to cut back to, so this case needs its own answer: a
  // price of 0 and one logged message.
  G::GachaPrice().clear();
  testutil::LogRecorder log;
  EXPECT_EQ(G::GetNowGachaPrice(), 0);
  EXPECT_EQ(log.CountContaining("gacha price ladder is empty"), 1);
}

}  // namespace
