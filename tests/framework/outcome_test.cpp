// The panels that follow the game mode, the reward scenes due at start, the review prompt and
// the message box.
#include <array>
#include <string>

#include "framework/outcome/game_mode_controller_script.h"
#include "framework/outcome/msgbox_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::GameModeControllerScript;
using Brimvale::MsgboxScript;

// Runs the controller that switches panels by game mode, and the review prompt it opens, against a
// small built scene. OutcomeTest binds eleven plain elements to the controller's fields, so a
// layout can be read back as one string. A mode set through GlobalDataScript takes effect in the
// next frame, and REVIEW_CLEAR also schedules the prompt for a second later. MsgboxTest leaves the
// controller out and calls the message box's initialisers directly on an instance of the same
// template.
struct OutcomeTest : FrameworkTest {
  GameModeControllerScript* ctrl = nullptr;
  std::array<engine::SceneObject*, 11> rows{};

  void SetUp() override {
    FrameworkTest::SetUp();
    UILayer();
    auto* root = scene->CreateObject("Controller");
    ctrl = root->Attach<GameModeControllerScript>();
    // The order here is the column order of the expected layout strings. The array holds pointers
    // to the controller's own fields, so the loop below can assign rows[i] to the field at the
    // same index.
    const std::array<engine::Ref<engine::SceneObject>*, 11> fields = {
        &ctrl->PnlBg,         &ctrl->GameClearUI,        &ctrl->GameFailedUI,
        &ctrl->ClearBonusBtn, &ctrl->ClearBonusNoThanks, &ctrl->ClearRetry,
        &ctrl->ClearNext,     &ctrl->PresentBox,         &ctrl->BtnSkins,
        &ctrl->GameBtnSkip,   &ctrl->FailedBtnSkip};
    for (size_t i = 0; i < rows.size(); ++i) {
      rows[i] = Element("Row" + std::to_string(i));
      *fields[i] = rows[i]->ref();
    }
  }

  // One frame in `mode` from every object shown and one from every object hidden: '1' shown
  // both times, '0' hidden both times, '-' left as it was.
  std::string LayoutOf(Mode mode) {
    std::string seen;
    std::array<bool, 11> fromOn{}, fromOff{};
    // One start state cannot tell "set to shown" from "left shown". An untouched object ends as
    // true in the first pass and false in the second, which prints '-'.
    for (bool preset : {true, false}) {
      for (auto* r : rows) r->SetLive(preset);
      // The mode is set again in both passes because a frame may change it: REVIEW_CLEAR has
      // become CLEAR by the end of its frame.
      GlobalDataScript::SetGameMode(mode);
      Frame();
      for (size_t i = 0; i < rows.size(); ++i)
        (preset ? fromOn : fromOff)[i] = rows[i]->liveFlag();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i) seen += ' ';
      seen += fromOn[i] && fromOff[i] ? '1' : (!fromOn[i] && !fromOff[i] ? '0' : '-');
    }
    return seen;
  }
};

// Rows: PnlBg GameClearUI GameFailedUI ClearBonusBtn ClearBonusNoThanks ClearRetry ClearNext
// PresentBox BtnSkins GameBtnSkip FailedBtnSkip.
struct LayoutCase {
  const char* name;
  Mode mode;
  bool switches;  // SkinsFlg, GameSkipFlg and FailedSkipFlg
  const char* expected;
};

// The two PLAY rows differ only in the switches, and only the last three columns follow them. In
// FAILED the controller hides BtnSkins but writes neither skip button, hence the '-' there.
TEST_F(OutcomeTest, EachModeShowsItsColumnAndNextTouchesNothing) {
  const LayoutCase cases[] = {
      {"play", Mode::PLAY, false, "0 0 0 - - - - 1 0 0 0"},
      {"play with switches", Mode::PLAY, true, "0 0 0 - - - - 1 1 1 1"},
      {"clear", Mode::CLEAR, true, "1 1 0 0 0 1 1 1 0 0 -"},
      {"bonus clear", Mode::BONUS_CLEAR, true, "1 1 0 1 1 0 0 1 0 0 -"},
      {"review clear, its one frame", Mode::REVIEW_CLEAR, true, "1 1 0 1 1 0 0 1 0 0 -"},
      {"failed", Mode::FAILED, true, "1 - 1 - - - - - 0 - -"},
      {"next", Mode::NEXT, true, "- - - - - - - - - - -"},
  };
  for (const auto& c : cases) {
    // All three switches are written for each case, so none keeps its value from the case before.
    GlobalDataScript::SetSkinsFlg(c.switches);
    GlobalDataScript::SetGameSkipFlg(c.switches);
    GlobalDataScript::SetFailedSkipFlg(c.switches);
    EXPECT_EQ(LayoutOf(c.mode), c.expected) << c.name;
  }
}

TEST_F(OutcomeTest, InPlaySkipStaysOverTheFailurePanelWhileSkinsHide) {
  GlobalDataScript::SetGameSkipFlg(true);
  GlobalDataScript::SetSkinsFlg(true);
  GlobalDataScript::SetGameMode(Mode::PLAY);
  // This PLAY frame is what puts the skip button up. The FAILED column leaves GameBtnSkip as it
  // was, so the button stays, while BtnSkins is hidden.
  Frame();
  GlobalDataScript::SetGameMode(Mode::FAILED);
  Frame();
  EXPECT_TRUE(Shown(ctrl->GameBtnSkip));
  EXPECT_FALSE(Shown(ctrl->BtnSkins));
  EXPECT_TRUE(Shown(ctrl->GameFailedUI));
}

struct StartCase {
  int progress;
  int stars;
  const char* scene;  // "" for none
};

TEST_F(FrameworkTest, MainSceneStartOpensTheDueRewardSceneProgressFirst) {
  const StartCase cases[] = {
      {100, 3, "ProgressResult"},
      {100, 0, "ProgressResult"},
      {95, 3, "StarRoulette"},
      {95, 2, ""},
      {0, 0, ""},
  };
  // Full progress wins over three stars, so {100, 3} opens ProgressResult. 95 with 3 stars falls
  // through to the roulette, and 95 with 2 opens nothing.
  for (const auto& c : cases) {
    // Each case needs a new scene and controller: the choice is made at the controller's start,
    // and the case before may have moved the engine to a reward scene.
    scene = &engine.NewEmptyScene("GameMain");
    GlobalDataScript::SetGameProgress(c.progress);
    GlobalDataScript::SetStarCount(c.stars);
    scene->CreateObject("Controller")->Attach<GameModeControllerScript>();
    Frame();
    EXPECT_EQ(engine.scene()->name(), c.scene[0] ? c.scene : "GameMain")
        << c.progress << "% " << c.stars << " stars";
  }
}

// The review box template: a MsgboxScript at the root, two buttons with event triggers and
// three labels, the OK button standing left of the middle.
std::shared_ptr<engine::Template> ReviewTemplate() {
  auto t = std::make_shared<engine::Template>();
  t->name = "PnlStoreReview";
  // The lambda captures nothing, so the template can be instantiated long after this function has
  // returned.
  t->build = [](engine::SceneObject& root) {
    auto* s = root.scene();
    root.Attach<engine::UIBox>();
    auto* box = root.Attach<MsgboxScript>();
    // The x offset of -150 is what the later tests watch: MsgOkInit moves it to 0, and Init leaves
    // it alone.
    auto button = [&](const char* name, float x) {
      auto* b = s->CreateObject(name, &root);
      b->Attach<engine::UIBox>()->SetAnchorOffset(engine::Vec2(x, -200.0f));
      b->Attach<engine::PointerReactions>();
      return b;
    };
    // The buttons must exist before the labels, because two of the labels are created as children
    // of the buttons stored here.
    box->ImgBtnOk = button("ImgBtnOk", -150.0f)->ref();
    box->ImgBtnCancel = button("ImgBtnCancel", 150.0f)->ref();
    // Each label starts with "template " and its own name, so a test can tell a caption that was
    // left alone from one that an initialiser wrote.
    auto label = [&](const char* name, engine::SceneObject* parent) {
      auto* o = s->CreateObject(name, parent);
      o->Attach<engine::UIBox>();
      return o->Attach<engine::TextLabel>(std::string("template ") + name);
    };
    box->TxtMsg = label("TxtMsg", &root);
    box->TxtBtnOk = label("TxtBtnOk", box->ImgBtnOk.get());
    box->TxtBtnCancel = label("TxtBtnCancel", box->ImgBtnCancel.get());
  };
  return t;
}

// A box already marked for destruction may still be in the scene until the frame ends, so it is
// not counted. The match is by the template's name, which its instances must carry.
int OpenBoxes(engine::Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (o.name() == "PnlStoreReview" && !o.destroyPending()) ++n;
  });
  return n;
}

TEST_F(OutcomeTest, ReviewClearShowsBonusLayoutForOneFrameAndThePromptOneSecondLater) {
  ctrl->GameReview = ReviewTemplate();
  GlobalDataScript::SetGameMode(Mode::REVIEW_CLEAR);
  const float dt = 0.25f;
  // This first frame does three things: it applies the bonus layout, schedules the prompt and
  // turns the mode into CLEAR. The layout therefore lags one frame behind the mode read below.
  Frame(dt);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::CLEAR);
  EXPECT_TRUE(Shown(ctrl->ClearBonusBtn));
  EXPECT_FALSE(Shown(ctrl->ClearRetry));
  Frame(dt);  // the CLEAR column from now on
  EXPECT_FALSE(Shown(ctrl->ClearBonusBtn));
  EXPECT_TRUE(Shown(ctrl->ClearRetry));
  // With the frame above, these two bring the time since the schedule to 3 * 0.25 = 0.75 s. The
  // next one reaches 1 s exactly, as 0.25 adds up without rounding.
  Frames(2, dt);
  EXPECT_EQ(OpenBoxes(*scene), 0) << "0.75 s after the schedule";
  EXPECT_FALSE(ctrl->MsgBox);
  Frame(dt);
  ASSERT_EQ(OpenBoxes(*scene), 1) << "1 s after the schedule";
  ASSERT_TRUE(ctrl->MsgBox);
  EXPECT_EQ(ctrl->MsgBox->parent(), scene->Find("Canvas"));
  auto* box = ctrl->MsgBox->Find<MsgboxScript>();
  EXPECT_EQ(box->TxtBtnOk->text(), "★5");
  EXPECT_EQ(box->TxtBtnCancel->text(), "no thanks");
  EXPECT_EQ(box->TxtMsg->text(), Brimvale::LanguageScript::GetStr(
                                     Brimvale::LanguageScript::eDISPLAY_NO::REVIEW_MESSAGE));
  // Two more seconds pass, enough for a repeated schedule to show itself as a second box.
  Frames(8, dt);
  EXPECT_EQ(OpenBoxes(*scene), 1) << "one schedule opens one prompt";
}

TEST_F(OutcomeTest, ASecondReviewShowLeavesOnePrompt) {
  ctrl->GameReview = ReviewTemplate();
  ctrl->ReviewShow();
  // The second call comes with no frame in between, so it meets the box of the first one still
  // open.
  ctrl->ReviewShow();
  Frame();
  EXPECT_EQ(OpenBoxes(*scene), 1);
}

TEST_F(OutcomeTest, CancelClosesThePromptWithoutOpeningTheStore) {
  ctrl->GameReview = ReviewTemplate();
  ctrl->ReviewShow();
  // The last opened address belongs to the platform and not to this test, so it may hold a value
  // from an earlier one. Comparing with the value before the press avoids relying on it being
  // empty.
  const std::string before = engine::Platform::LastOpenedUrl();
  Release(ctrl->MsgBox->Find<MsgboxScript>()->ImgBtnCancel.get());
  // The reference must be empty right after the release, before any frame has run. The box itself
  // is looked for in the scene after the next frame.
  EXPECT_FALSE(ctrl->MsgBox);
  Frame();
  EXPECT_EQ(OpenBoxes(*scene), 0);
  EXPECT_EQ(engine::Platform::LastOpenedUrl(), before);
}

TEST_F(OutcomeTest, OkOpensTheStorePageAndClosesThePrompt) {
  // The application id ends up behind "id=" in the store address, so it is set before the press.
  engine::Platform::SetApplicationId("com.example.sweep");
  ctrl->GameReview = ReviewTemplate();
  ctrl->ReviewShow();
  Release(ctrl->MsgBox->Find<MsgboxScript>()->ImgBtnOk.get());
  EXPECT_EQ(engine::Platform::LastOpenedUrl(), "market://details?id=com.example.sweep");
  EXPECT_FALSE(ctrl->MsgBox);
  Frame();
  EXPECT_EQ(OpenBoxes(*scene), 0);
  // A later prompt can be opened again.
  ctrl->ReviewShow();
  EXPECT_TRUE(ctrl->MsgBox);
}

TEST_F(OutcomeTest, PromptScheduledBeforeLeavingTheSceneNeverOpens) {
  ctrl->GameReview = ReviewTemplate();
  GlobalDataScript::SetGameMode(Mode::REVIEW_CLEAR);
  // This frame schedules the prompt. The scene changes within the next one, well before the second
  // is up, and the eight frames after that add 2 s in which a surviving schedule would fire.
  Frame(0.25f);
  engine.LoadScene("StarRoulette");
  Frame(0.25f);
  Frames(8, 0.25f);
  // The count uses the engine's current scene, because the fixture's `scene` pointer still refers
  // to the one that was left.
  EXPECT_EQ(OpenBoxes(*engine.scene()), 0);
}

// --- the message box's initialisers ---

struct MsgboxTest : FrameworkTest {
  MsgboxScript* box = nullptr;
  void SetUp() override {
    FrameworkTest::SetUp();
    // The box is placed straight into the scene with no controller. The temporary template lives
    // until the end of this statement, which covers the Instantiate call.
    auto* root = scene->Instantiate(*ReviewTemplate());
    box = root->Find<MsgboxScript>();
  }
  engine::Vec2 OkPos() const {
    return box->ImgBtnOk->Find<engine::UIBox>()->anchorOffset();
  }
};

TEST_F(MsgboxTest, InitSetsAllThreeTextsAndLeavesTheButtonsAsTheTemplateHasThem) {
  box->Init("Rate us?", "OK", "Later");
  EXPECT_EQ(box->TxtMsg->text(), "Rate us?");
  EXPECT_EQ(box->TxtBtnOk->text(), "OK");
  EXPECT_EQ(box->TxtBtnCancel->text(), "Later");
  EXPECT_TRUE(Shown(box->ImgBtnOk));
  EXPECT_TRUE(Shown(box->ImgBtnCancel));
  EXPECT_EQ(OkPos(), engine::Vec2(-150.0f, -200.0f));
}

// The captions still read "template ..." afterwards: this initialiser writes the message and hides
// the buttons, without clearing the texts on them.
TEST_F(MsgboxTest, MsgOnlyInitHidesBothButtonsAndKeepsTheCaptions) {
  box->MsgOnlyInit("Loading");
  EXPECT_EQ(box->TxtMsg->text(), "Loading");
  EXPECT_FALSE(Shown(box->ImgBtnOk));
  EXPECT_FALSE(Shown(box->ImgBtnCancel));
  EXPECT_EQ(box->TxtBtnOk->text(), "template TxtBtnOk");
  EXPECT_EQ(box->TxtBtnCancel->text(), "template TxtBtnCancel");
}

TEST_F(MsgboxTest, MsgOkInitCentresOkHorizontallyAndHidesCancel) {
  box->MsgOkInit("Done", "OK");
  // Only x changes, from -150 to 0. The height of -200 is kept.
  EXPECT_EQ(OkPos(), engine::Vec2(0.0f, -200.0f));
  EXPECT_TRUE(Shown(box->ImgBtnOk));
  EXPECT_FALSE(Shown(box->ImgBtnCancel));
  EXPECT_EQ(box->TxtMsg->text(), "Done");
  EXPECT_EQ(box->TxtBtnOk->text(), "OK");
  EXPECT_EQ(box->TxtBtnCancel->text(), "template TxtBtnCancel");
  // A later Init brings back neither the cancel button nor the OK button's place.
  box->Init("Again", "Yes", "No");
  // Init writes texts and nothing else, so a box once set up by MsgOkInit keeps its one centred
  // button when it is used again.
  EXPECT_FALSE(Shown(box->ImgBtnCancel));
  EXPECT_EQ(OkPos(), engine::Vec2(0.0f, -200.0f));
}

}  // namespace
}  // namespace fwtest
