// Every sentence in the player's language: a walk through the main scene (play, clear,
// failure), the roulette, the progress result and the collection in Japanese finds no English
// sentence in any label that shows, and the layout's own texts have both languages.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/layout_text.h"
#include "engine/ui/text.h"
#include "scenes_fixture.h"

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
  using scenes::Line;
  for (int i = 0; i < int(Line::kCount); ++i) {
    const std::string& ja = scenes::Say(Line(i), 0);
    const std::string& en = scenes::Say(Line(i), 1);
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_FALSE(ReadsEnglish(ja)) << i << ": " << ja;
  }
  EXPECT_EQ(scenes::Say(Line::LionGotCleaner, 1), "The lion got the cleaner.");
  EXPECT_EQ(scenes::Say(Line::Next, 1), "NEXT");
  EXPECT_EQ(scenes::Say(Line::DebugAdSkip, 1), "Ad skip") << "the table keeps Line's order";
}

struct JapaneseWalk : SceneTest {
  std::vector<std::string> english;  // "where: text" of every English label seen
  std::set<std::string> seen;

  void Look(const std::string& where) {
    scene().ForEachObject([&](engine::SceneObject& o) {
      auto* t = o.GetComponent<engine::Text>();
      if (!t || !o.activeInTree() || t->text().empty() || t->color.a <= 0.0f) return;
      seen.insert(o.name());
      if (ReadsEnglish(t->text())) english.push_back(where + " " + o.name() + ": " + t->text());
    });
  }
  void Seconds(float s) { Frames(int(s * 60.0f)); }
  // Runs frames until the named element shows, for at most `s` seconds.
  bool Until(const std::string& name, float s) {
    for (int i = 0; i < int(s * 60.0f) && !Shown(name); ++i) Frames(1);
    return Shown(name);
  }
  void Go(const char* scene) {
    app->engine().LoadScene(scene);
    Frames(2);
  }
};

TEST_F(JapaneseWalk, NoShownLabelReadsAsAnEnglishSentence) {
  language = engine::SystemLanguage::Japanese;
  Start();
  Seconds(6.5f);  // the opening ends with stage 1
  ASSERT_TRUE(Shown("TxtLevel"));
  Look("play");
  GlobalDataScript::SetGameMode(Mode::CLEAR);
  Frames(2);
  ASSERT_TRUE(Shown("GameClearUI"));
  Look("clear");
  GlobalDataScript::SetGameMode(Mode::FAILED);
  Frames(2);
  ASSERT_TRUE(Shown("GameFailedUI"));
  Look("failure");

  Go("StarRoulette");
  Look("roulette start");
  ASSERT_TRUE(Until("ImgStopBtn", 8.0f));
  Look("roulette spin");
  Tap("ImgStopBtn");
  ASSERT_TRUE(Until("ImgBackBtn", 15.0f));
  Look("roulette prize");

  Go("ProgressResult");
  ASSERT_TRUE(Until("ImgGetBtn", 3.0f));
  Look("progress offer");
  Tap("ImgGetBtn");
  ASSERT_TRUE(Until("TxtSkinGet", 1.0f));
  Look("progress granted");

  Go("ItemCollection");
  Look("collection");

  EXPECT_TRUE(english.empty()) << ::testing::PrintToString(english);
  // The walk did see the panels' own texts.
  for (const char* name : {"TxtLevelCaption", "PnlClearTitle", "BtnNextText", "PnlFailedSub",
                           "ImgStopBtnText", "TxtCongra", "ImgGetBtnText", "TxtSkinGet",
                           "BtnBackText", "TxtTitle"})
    EXPECT_TRUE(seen.count(name)) << name << " never showed";
}

}  // namespace
}  // namespace scenes_test
