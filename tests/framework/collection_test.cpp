// The item collection: which buttons show, one frame per skin with the selection marker and
// the tints, picking an owned skin, and an unowned one refused with a shake.
#include "framework/screens/item_collection_control_script.h"
#include "framework/screens/item_collection_scroll_view_script.h"
#include "framework/screens/item_control_script.h"
#include "framework/screens/refusal_shake.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::ItemCollectionControlScript;
using Brimvale::ItemCollectionScrollViewScript;
using Brimvale::ItemControlScript;

// Checks the item collection by running its scripts in small scenes built in code and reading back
// what they show and store. FrameTemplate supplies the card that the scroll view copies for each
// skin, and Build lets one frame pass so that the view can fill ItemList. A pick goes through the
// card's control into GlobalDataScript, and the view shows it after a further frame. The tests
// therefore set ownership and the stored key before Build, and step a frame between a pick and a
// look at the markers.
std::shared_ptr<engine::Template> FrameTemplate() {
  auto t = std::make_shared<engine::Template>();
  t->name = "ImgItemFrame";
  t->build = [](engine::SceneObject& root) {
    auto* s = root.scene();
    root.Attach<engine::UIBox>();
    root.Attach<engine::SoundSource>()->clip = std::make_shared<engine::SoundClip>();
    // Silent, but not empty, so that a source has something to play when a test asks isPlaying()
    // straight after a pick.
    root.Find<engine::SoundSource>()->clip->samples.assign(4410, 0.0f);
    auto knock = std::make_shared<engine::SoundClip>();
    knock->samples.assign(4410, 0.0f);
    root.Attach<Brimvale::RefusalShake>()->AcpRefuse = knock;
    auto* control = root.Attach<ItemControlScript>();
    auto* marker = s->CreateObject("ImgSelect", &root);
    marker->Attach<engine::UIBox>();
    // The marker is an object of its own, so its live flag can switch it without touching the
    // picture; Markers() reads that flag.
    control->ImgSelect = marker->ref();
    auto* item = s->CreateObject("ImgItem", &root);
    item->Attach<engine::UIBox>();
    control->ImgItem = item->Attach<engine::Image>();
  };
  return t;
}

struct CollectionTest : FrameworkTest {
  ItemCollectionScrollViewScript* view = nullptr;
  engine::Image* large = nullptr;
  engine::SceneObject* content = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    BuildCatalogue();
  }
  void Build() {
    // This has to come first: Element and Img create their objects in whatever scene points to.
    scene = &engine.NewEmptyScene("ItemCollection");
    content = Element("Content");
    large = Img("ImgSelectItem");
    view = Element("ScrollView")->Attach<ItemCollectionScrollViewScript>();
    view->RContent = content->ref();
    view->ImgItemFramePrefab = FrameTemplate();
    view->ImgSelectItem = large;
    // The view's references are filled in by now. ItemList is read only after this frame, so
    // FrameOf and Markers need Build to have run.
    Frame();
  }
  // n is the skin's number, counted from 1, while the list counts from 0: FrameOf(3) reads
  // ItemList[2]. There is no range check, so n must lie between 1 and the list's size.
  ItemControlScript* FrameOf(int n) const {
    return view->ItemList[n - 1]->Find<ItemControlScript>();
  }
  // Gives one digit per card in list order, so "00100" means that skin 3 is marked. Comparing the
  // whole string also proves that the other markers are off.
  std::string Markers() const {
    std::string m;
    for (auto& f : view->ItemList)
      m += f->Find<ItemControlScript>()->ImgSelect->liveFlag() ? '1' : '0';
    return m;
  }
};

TEST_F(CollectionTest, OneFramePerSkinInOrderUnderTheContentWithOneMarker) {
  Own({3});
  GlobalDataScript::SetSelectItemKeyName("ItemObj3");
  Build();
  // An ASSERT, because the loop below indexes five entries and must not run on a shorter list.
  ASSERT_EQ(view->ItemList.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(view->ItemList[n - 1]->parent(), content);
    EXPECT_EQ(FrameOf(n)->ItemObj()->KeyName(), "ItemObj" + std::to_string(n));
    EXPECT_EQ(PicturePath(FrameOf(n)->ImgItem), "Icon/Player_" + std::to_string(n));
  }
  EXPECT_EQ(Markers(), "00100");
  EXPECT_EQ(PicturePath(large), "Icon/Player_3");
}

TEST_F(CollectionTest, OwnedSkinsInFullColourUnownedOnesDimmedAndHalfClear) {
  Own({4});
  Build();
  const engine::Color owned{1, 1, 1, 1}, unowned{0.3f, 0.3f, 0.3f, 0.5f};
  // Skin 1 counts as owned although Own names only skin 4: a fresh catalogue starts with its first
  // skin owned.
  const bool isOwned[] = {true, false, false, true, false};
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(FrameOf(n)->ImgItem->GetColor(), isOwned[n - 1] ? owned : unowned) << n;
}

TEST_F(CollectionTest, AStoredKeyNamingNoSkinShowsNoMarkerAndKeepsTheLargePicture) {
  GlobalDataScript::SetSelectItemKeyName("ItemObj9");
  scene = &engine.NewEmptyScene("ItemCollection");
  Build();
  // The catalogue ends at ItemObj5, so no card matches the stored key. The large picture was
  // created without a picture and stays that way, which PicturePath reports as "".
  EXPECT_EQ(Markers(), "00000");
  EXPECT_EQ(PicturePath(large), "");
}

TEST_F(CollectionTest, PickingAnOwnedSkinSelectsItAndTheViewFollows) {
  Own({2});
  Build();
  FrameOf(2)->PointerUpSelectItem();
  // The choice is in the data store and the preferences as soon as the handler returns; the marker
  // and the large picture are checked after the next frame.
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj2");
  EXPECT_EQ(engine::Preferences::GetString("SelectObj"), "ItemObj2");
  EXPECT_TRUE(FrameOf(2)->object()->Find<engine::SoundSource>()->isPlaying());
  Frame();
  EXPECT_EQ(Markers(), "01000");
  EXPECT_EQ(PicturePath(large), "Icon/Player_2");
  EXPECT_EQ(view->KeyName, "ItemObj2");
}

TEST_F(CollectionTest, AnUnownedSkinSelectsNothingAndOnlyShakesWithAKnock) {
  Build();
  // Taken after Build, so that writes made while setting up don't count against the refusal.
  const long long commits = Commits();
  FrameOf(3)->PointerUpSelectItem();
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj1");
  EXPECT_EQ(Commits(), commits);
  auto* card = FrameOf(3)->object();
  EXPECT_TRUE(card->Find<Brimvale::RefusalShake>()->Shaking());
  EXPECT_TRUE(card->Find<engine::SoundSource>()->isPlaying()) << "the knock";
  EXPECT_FALSE(FrameOf(2)->object()->Find<Brimvale::RefusalShake>()->Shaking());
  Frame();
  EXPECT_NE(card->anglesInParent().z, 0.0f) << "the card turns";
  EXPECT_EQ(Markers(), "10000");
  // 30 frames of 1/64 s are about 0.47 s, by which time the shake has to be over.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(card->Find<Brimvale::RefusalShake>()->Shaking());
  EXPECT_EQ(Markers(), "10000");
}

TEST_F(CollectionTest, PickingTheSelectedSkinAgainOnlyPlaysTheSound) {
  Own({2});
  GlobalDataScript::SetSelectItemKeyName("ItemObj2");
  Build();
  FrameOf(2)->PointerUpSelectItem();
  EXPECT_TRUE(FrameOf(2)->object()->Find<engine::SoundSource>()->isPlaying());
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj2");
  EXPECT_EQ(engine::Preferences::GetString("SelectObj"), "ItemObj2");
  Frame();
  EXPECT_EQ(Markers(), "01000");
  EXPECT_EQ(PicturePath(large), "Icon/Player_2");
}

TEST_F(CollectionTest, ASkinWonElsewhereBrightensWithTheNextSelectionChange) {
  Build();
  // Index 4 is skin 5. The skin is granted and selected before the same frame, so the test covers
  // the tint after a selection change, not after a grant alone.
  GlobalDataScript::ItemObjList()[4]->OpenItem();
  GlobalDataScript::SetSelectItemKeyName("ItemObj5");
  Frame();
  EXPECT_EQ(FrameOf(5)->ImgItem->GetColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(Markers(), "00001");
}

TEST_F(FrameworkTest, CollectionOffersAtMostOneGachaButtonAndTheDebugEntryOnlyWhenSwitchedOn) {
  BuildCatalogue();
  struct Case {
    bool allOwned, gachaFlg, debugFlg;
    bool gachaRe, gacha, debug;
  };
  // While a skin is unowned, gachaFlg chooses between the two buttons: true shows ImgGachaRe,
  // false ImgGacha. With everything owned neither shows, whatever the flag.
  const Case cases[] = {
      {false, false, false, false, true, false},
      {false, true, false, true, false, false},
      {true, true, true, false, false, true},
      {true, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Ownership carries over from one case to the next, so the rows with allOwned have to stay
    // last.
    if (c.allOwned) Own({2, 3, 4, 5});
    GlobalDataScript::SetCollectionGachaFlg(c.gachaFlg);
    GlobalDataScript::SetDebugFlg(c.debugFlg);
    scene = &engine.NewEmptyScene("ItemCollection");
    auto* ctrl = Element("Control")->Attach<ItemCollectionControlScript>();
    ctrl->ImgGachaRe = Element("ImgGachaRe")->ref();
    ctrl->ImgGacha = Element("ImgGacha")->ref();
    ctrl->ImgDebug = Element("ImgDebug")->ref();
    ctrl->PnlDebugBG = Element("PnlDebugBG")->ref();
    Frame();
    EXPECT_EQ(Shown(ctrl->ImgGachaRe), c.gachaRe);
    EXPECT_EQ(Shown(ctrl->ImgGacha), c.gacha);
    EXPECT_EQ(Shown(ctrl->ImgDebug), c.debug);
    // The panel's background stays hidden in each case, even where the debug entry shows.
    EXPECT_FALSE(Shown(ctrl->PnlDebugBG));
  }
}

}  // namespace
}  // namespace fwtest
