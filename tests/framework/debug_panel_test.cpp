// The debug panel: its number format, the write-back of the five fields, taking away and
// granting every skin, the language switch and the panel's own buttons.
#include <charconv>
#include <climits>
#include <optional>
#include <random>
#include <string>

#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "framework/screens/collection_debug_script.h"
#include "framework/screens/item_collection_control_script.h"
#include "framework/screens/debug_number.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::CollectionDebugScript;
using Brimvale::LanguageScript;
using Brimvale::ParseDebugNumber;

// Covers the number parser by itself and then the debug panel that reads its fields with that
// format. The parser tests need no engine: a table fixes the rules, and a second reading built on
// the standard library is compared with it on random strings. The panel tests share a fixture that
// stores known values, builds the panel by hand and steps a frame so that the fields fill from the
// store. They then type texts, call the button handlers directly and read the outcome from
// GlobalDataScript, the preferences and the labels.
TEST(DebugNumber, SignedDecimalWithBlanksAroundIt) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // One sign at most, directly before the digits; leading zeros are fine. Both ends of the 32-bit
  // range are accepted, and one step beyond gives no value instead of a clamped one: 2147483647
  // parses, 2147483648 does not.
  const Case cases[] = {
      {"42", 42},
      {"  42 ", 42},
      {"\t7\r\n", 7},
      {"+7", 7},
      {"-5", -5},
      {"0", 0},
      {"-0", 0},
      {"00012", 12},
      {"2147483647", INT32_MAX},
      {" -2147483648 ", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 5", std::nullopt},
      {"5-", std::nullopt},
      {"1 2", std::nullopt},
      {"3.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12abc", std::nullopt},
      {"\xef\xbc\x91", std::nullopt},  // a full-width digit one
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDebugNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(DebugNumber, EmbeddedNulIsNotABlank) {
  // The length is passed explicitly. Built from the bare literal, the view would end before the
  // NUL and the text would read as a valid 12.
  EXPECT_EQ(ParseDebugNumber(std::string_view("12\0", 3)), std::nullopt);
}

// An independent reading of the same format on top of std::from_chars, checked against the
// parser on many random strings of the characters that matter.
std::optional<int32_t> ReferenceParse(std::string_view s) {
  // The blanks are listed here rather than asked of the C library, so the reference does not
  // depend on the locale.
  const auto blank = [](char c) {
    return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // from_chars takes a minus but no plus, so a plus is removed here, and only in front of a digit.
  // Without that condition "+-1" would turn into "-1" and parse; as it is, the plus stays and the
  // next line refuses it.
  if (s.size() >= 2 && s[0] == '+' && s[1] >= '0' && s[1] <= '9') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The error code covers missing digits and values out of range. The end check is needed as well,
  // because from_chars succeeds on "12abc" and merely stops at the a.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

TEST(DebugNumber, AgreesWithAnIndependentReadingOnRandomStrings) {
  const std::string alphabet = " \t+-0123456789x.";
  // A fixed seed, so that a failing string comes up again on the next run.
  std::mt19937 gen(12345);
  // Both bounds are inclusive, hence size() - 1. Lengths start at 0 to include the empty string
  // and reach 14, enough for numbers beyond the ten digits of the 32-bit limits.
  std::uniform_int_distribution<size_t> len(0, 14), pick(0, alphabet.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string s(len(gen), ' ');
    for (auto& c : s) c = alphabet[pick(gen)];
    ASSERT_EQ(ParseDebugNumber(s), ReferenceParse(s)) << '"' << s << '"';
  }
}

struct DebugPanelTest : FrameworkTest {
  CollectionDebugScript* panel = nullptr;
  engine::TextLabel* language = nullptr;
  engine::TextLabel* version = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    BuildCatalogue();
    // The five values differ from one another, so a field wired to the wrong setting shows up.
    // They are stored before the frame at the end, in which the panel reads them.
    GlobalDataScript::SetCoinCount(321);
    GlobalDataScript::SetStarCount(2);
    GlobalDataScript::SetNowLevel(9);
    GlobalDataScript::SetGameProgress(35);
    GlobalDataScript::SetTutorialFlg(1);
    scene = &engine.NewEmptyScene("ItemCollection");
    auto* pnl = Element("Pnl");
    // The panel starts hidden, so the first press of the debug button shows it. The script sits on
    // a separate object, outside the part that is switched off.
    pnl->SetLive(false);
    panel = Element("Debug")->Attach<CollectionDebugScript>();
    panel->Pnl = pnl->ref();
    auto field = [&](const char* name) {
      return Element(name, pnl)->Attach<engine::TextField>();
    };
    panel->IptCoin = field("IptCoin");
    panel->IptStar = field("IptStar");
    panel->IptLevel = field("IptLevel");
    panel->IptProgress = field("IptProgress");
    panel->IptTutorial = field("IptTutorial");
    auto* btn = Element("BtnLanguage", pnl);
    language = Label("TxtLanguage", btn);
    panel->BtnLanguage = btn->ref();
    version = Label("txtVer", pnl);
    panel->txtVer = version;
    panel->TglAdSkip = Element("TglAdSkip", pnl)->Attach<engine::Toggle>();
    Frame();
  }
  void Enter(const char* coin, const char* star, const char* level, const char* progress,
             const char* tutorial) {
    panel->IptCoin->SetText(coin);
    panel->IptStar->SetText(star);
    panel->IptLevel->SetText(level);
    panel->IptProgress->SetText(progress);
    panel->IptTutorial->SetText(tutorial);
  }
  // Both names are written in Japanese: number 0 gives the one for Japanese, any other number the
  // one for English.
  static std::string Expected(int language) { return language == 0 ? "日本語" : "英語"; }
};

TEST_F(DebugPanelTest, SetUpFillsTheFieldsTheLanguageAndTheVersion) {
  EXPECT_EQ(panel->IptCoin->text(), "321");
  EXPECT_EQ(panel->IptStar->text(), "2");
  EXPECT_EQ(panel->IptLevel->text(), "9");
  EXPECT_EQ(panel->IptProgress->text(), "35");
  EXPECT_EQ(panel->IptTutorial->text(), "1");
  EXPECT_EQ(language->text(), Expected(LanguageScript::LanguageNo()));
  EXPECT_EQ(version->text(), "FW : 1.2.0");
}

TEST_F(DebugPanelTest, OkStoresEveryFieldThroughTheClampingSetters) {
  // Coins, stars and progress lie above their limits and come back as 99999, 3 and 100. The blanks
  // around 12 are dropped, and the level is expected in StageNum too.
  Enter("100000", "5", " 12 ", "150", "-3");
  panel->OnClickBtnOk();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 99999);
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 12);
  EXPECT_EQ(GlobalDataScript::StageNum(), 12);
  EXPECT_EQ(GlobalDataScript::GameProgress(), 100);
  EXPECT_EQ(GlobalDataScript::TutorialFlg(), -3) << "no lower bound";
  // Read from the preferences as well, to show that the values were stored and not just held in
  // memory.
  EXPECT_EQ(engine::Preferences::GetInt("CoinCount"), 99999);
  EXPECT_EQ(engine::Preferences::GetInt("StageNum"), 12);
  EXPECT_EQ(engine::Preferences::GetInt("TutorialFlg"), -3);
}

TEST_F(DebugPanelTest, WritingStopsAtTheFirstFieldThatDoesNotParse) {
  struct Case {
    const char* fields[5];
    int coin, star, level, progress, tutorial;
  };
  // Fields are written in the order coin, star, level, progress, tutorial. Those before the bad
  // one are stored; the bad one and those after it keep their old values. In the first row 10
  // coins are stored, "x" stops the writing, and the level stays 9 although "4" would parse.
  const Case cases[] = {
      {{"10", "x", "4", "50", "0"}, 10, 2, 9, 35, 1},
      {{"", "1", "4", "50", "0"}, 321, 2, 9, 35, 1},
      {{"-20", "1", "4", "2147483648", "0"}, -20, 1, 4, 35, 1},
      {{"7", "0", "3", "60", "1.5"}, 7, 0, 3, 60, 1},
  };
  for (const auto& c : cases) {
    // The previous case has overwritten some of these, so the starting values are put back before
    // each one.
    GlobalDataScript::SetCoinCount(321);
    GlobalDataScript::SetStarCount(2);
    GlobalDataScript::SetNowLevel(9);
    GlobalDataScript::SetGameProgress(35);
    GlobalDataScript::SetTutorialFlg(1);
    Enter(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4]);
    panel->OnClickBtnOk();
    EXPECT_EQ(GlobalDataScript::CoinCount(), c.coin) << c.fields[0];
    EXPECT_EQ(GlobalDataScript::StarCount(), c.star) << c.fields[1];
    EXPECT_EQ(GlobalDataScript::NowLevel(), c.level) << c.fields[2];
    EXPECT_EQ(GlobalDataScript::GameProgress(), c.progress) << c.fields[3];
    EXPECT_EQ(GlobalDataScript::TutorialFlg(), c.tutorial) << c.fields[4];
  }
}

TEST_F(DebugPanelTest, TakingEverySkinAwayLeavesTheFirstOwnedAndSelected) {
  Own({2, 4});
  GlobalDataScript::SetSelectItemKeyName("ItemObj4");
  panel->OnClickBtnInitGacha();
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(GlobalDataScript::ItemObjList()[n - 1]->GetFlg(), n == 1 ? 1 : 0) << n;
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt("ItemObj" + std::to_string(n), -1), n == 1 ? 1 : 0) << n;
  }
  // Skin 4 was selected and is no longer owned, so the selection has to move to the one skin that
  // is left.
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj1");
  EXPECT_EQ(engine::Preferences::GetString("SelectObj"), "ItemObj1");
}

TEST_F(DebugPanelTest, AfterTheResetTheReloadedCollectionOffersTheCoinGachaAgain) {
  // Granting every skin first means that the reset starts from a state in which the collection
  // would offer no gacha at all.
  panel->OnClickBtnOpenGacha();
  panel->OnClickBtnInitGacha();
  panel->OnClickBtnClose();
  Frame();  // the collection reloads
  ASSERT_EQ(engine.scene()->name(), "ItemCollection");
  // The reload replaced the scene, and Element would still build in the old one. The panel
  // belonged to that old scene and is not used from here on.
  scene = engine.scene();
  auto* ctrl = Element("Control")->Attach<Brimvale::ItemCollectionControlScript>();
  ctrl->ImgGachaRe = Element("ImgGachaRe")->ref();
  ctrl->ImgGacha = Element("ImgGacha")->ref();
  ctrl->ImgDebug = Element("ImgDebug")->ref();
  ctrl->PnlDebugBG = Element("PnlDebugBG")->ref();
  Frame();
  EXPECT_TRUE(Shown(ctrl->ImgGacha));
  EXPECT_FALSE(Shown(ctrl->ImgGachaRe));
}

TEST_F(DebugPanelTest, GrantingEverySkinKeepsTheSelection) {
  Own({3});
  GlobalDataScript::SetSelectItemKeyName("ItemObj3");
  panel->OnClickBtnOpenGacha();
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(GlobalDataScript::ItemObjList()[n - 1]->GetFlg(), 1) << n;
    EXPECT_EQ(engine::Preferences::GetInt("ItemObj" + std::to_string(n)), 1) << n;
  }
  // A null result is how the store reports that no unowned skin is left.
  EXPECT_EQ(GlobalDataScript::GetNotHaveItem(), nullptr);
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj3");
}

TEST_F(DebugPanelTest, LanguageButtonSwitchesTheColumnReloadsTheTextsAndNamesTheLanguage) {
  // The starting language is read, not assumed. The numbers are 0 and 1, so 1 - first is the other
  // one.
  const int first = LanguageScript::LanguageNo();
  // Kept as a copy, so the text can still be compared after the table has been loaded again.
  const std::string before = LanguageScript::GetStr(LanguageScript::eDISPLAY_NO::REVIEW_MESSAGE);
  panel->OnClickBtnLanguage();
  EXPECT_EQ(LanguageScript::LanguageNo(), 1 - first);
  EXPECT_EQ(language->text(), Expected(1 - first));
  const std::string after = LanguageScript::GetStr(LanguageScript::eDISPLAY_NO::REVIEW_MESSAGE);
  EXPECT_NE(after, before) << "texts reloaded in the other language";
  panel->OnClickBtnLanguage();
  EXPECT_EQ(LanguageScript::LanguageNo(), first);
  EXPECT_EQ(language->text(), Expected(first));
  EXPECT_EQ(LanguageScript::GetStr(LanguageScript::eDISPLAY_NO::REVIEW_MESSAGE), before);
}

TEST_F(DebugPanelTest, DebugButtonTogglesThePanelAndCloseReloadsTheCollection) {
  panel->PointerUpImgDebug();
  EXPECT_TRUE(Shown(panel->Pnl));
  panel->PointerUpImgDebug();
  EXPECT_FALSE(Shown(panel->Pnl));
  // The second press closed the panel, so it is opened again to give the close button something to
  // hide.
  panel->PointerUpImgDebug();
  panel->OnClickBtnClose();
  EXPECT_FALSE(Shown(panel->Pnl));
  // The handler only queues the load; the scene changes in a later frame, as the reset test above
  // shows by stepping one.
  EXPECT_EQ(engine.pendingScene(), "ItemCollection");
}

}  // namespace
}  // namespace fwtest
