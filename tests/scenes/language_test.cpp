// Every sentence in the player's language: a walk through the main scene (play, clear,
// failure), the roulette, the progress result and the collection in Japanese finds no English
// sentence in any label that shows, and the layout's own texts have both languages.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "framework/ui/layout_text.h"
#include "engine/ui/text_label.h"
#include "screen_walk.h"

namespace scenes_test {
namespace {

// Texts every language shows as they stand: the hint texts the game fixes, and short stylised
// game words a Japanese casual game keeps in English.
const std::set<std::string>& Kept() {
  static const std::set<std::string> kept = {"Tap here!", "Slide and release!", "CLEAR!", "OK!",
                                             "OK"};
  return kept;
}

// A text reads as English when it holds a word of two or more Latin letters ("x1", "×1" and
// numbers do not).
bool ReadsEnglish(const std::string& t) {
  if (Kept().count(t)) return false;
  int run = 0;
  for (unsigned char c : t) {
    run = (c < 128 && std::isalpha(c)) ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

TEST(LayoutText, EveryLineHasBothLanguagesAndOnlyKeptWordsAreAlike) {
  using kit::Line;
  for (int i = 0; i < int(Line::kCount); ++i) {
    const std::string& ja = kit::Say(Line(i), 0);
    const std::string& en = kit::Say(Line(i), 1);
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_FALSE(ReadsEnglish(ja)) << i << ": " << ja;
  }
  EXPECT_EQ(kit::Say(Line::Next, 1), "NEXT");
  EXPECT_EQ(kit::Say(Line::DebugAdSkip, 1), "Ad skip") << "the table keeps Line's order";
}

// The words Sweep Guard gives the framework's screens have both languages too.
TEST(LayoutText, SweepGuardsOwnCaptionsHaveBothLanguages) {
  const Brimvale::ScreensConfig& c = scenes::SweepGuardScreens();
  for (const kit::Caption* caption : {&c.itemsTitle, &c.failedLine}) {
    EXPECT_FALSE(ReadsEnglish(kit::Say(*caption, 0))) << kit::Say(*caption, 0);
    EXPECT_TRUE(ReadsEnglish(kit::Say(*caption, 1))) << kit::Say(*caption, 1);
  }
  EXPECT_EQ(kit::Say(c.failedLine, 1), "The lion got the cleaner.");
}

TEST_F(ScreenWalk, InJapaneseNoShownLabelReadsAsAnEnglishSentence) {
  std::vector<std::string> english;  // "where name: text" of every English label seen
  std::set<std::string> seen;
  language = engine::SystemLanguage::Japanese;
  Walk([&](const std::string& where) {
    scene().ForEachObject([&](engine::SceneObject& o) {
      auto* t = o.Find<engine::TextLabel>();
      if (!t || !o.liveInTree() || t->text().empty() || t->color.a <= 0.0f) return;
      seen.insert(o.name());
      if (ReadsEnglish(t->text())) english.push_back(where + " " + o.name() + ": " + t->text());
    });
  });
  EXPECT_TRUE(english.empty()) << ::testing::PrintToString(english);
  // The walk did see the panels' own texts.
  for (const char* name : {"TxtLevelCaption", "PnlClearTitle", "BtnNextText", "PnlFailedSub",
                           "ImgStopBtnText", "TxtCongra", "ImgGetBtnText", "TxtSkinGet",
                           "BtnBackText", "TxtTitle"})
    EXPECT_TRUE(seen.count(name)) << name << " never showed";
}

}  // namespace
}  // namespace scenes_test
