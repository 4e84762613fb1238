// A save that will not keep the run's progress is said once on the screen, on the first main
// scene, and not again when the scene comes back; a save that stops keeping it later in the
// run is said then, on whatever screen is up, and what did not commit is tried again each frame.
#include <sqlite3.h>

#include "framework/ui/layout_text.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text_label.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

std::string NoticeText(SceneTest& t) {
  engine::SceneObject* o = t.Find("TxtSaveNotice");
  return o && o->liveInTree() ? o->Find<engine::TextLabel>()->text() : "";
}

long long SavedInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  long long v = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return v;
}

TEST_F(SceneTest, ASaveThatKeepsNothingIsSaidOnceOnTheScreen) {
  std::filesystem::create_symlink(dir / "elsewhere.sqlite3", dir / "data" / "prefs.sqlite3");
  Start();
  EXPECT_EQ(NoticeText(*this), kit::Say(kit::Line::SaveLink));
  ASSERT_TRUE(app->engine().LoadSceneNow("GameMain"));
  Frames(1);
  EXPECT_EQ(Find("TxtSaveNotice"), nullptr) << "said once";
}

TEST_F(SceneTest, ASaveThatKeepsProgressShowsNoNotice) {
  Start();
  EXPECT_EQ(Find("TxtSaveNotice"), nullptr);
}

// The one-writer lock cannot be made (a folder in its place, a file of another user): two
// games could both write, so this one plays the saved progress from memory and says so.
TEST_F(SceneTest, ALockThatCannotBeTakenPlaysFromMemoryAndSaysSo) {
  Preset({{"NowLevel", 9}, {"CoinCount", 77}});
  std::filesystem::create_directory(dir / "data" / "prefs.lock");
  Start();
  EXPECT_EQ(GlobalDataScript::NowLevel(), 9);
  EXPECT_EQ(NoticeText(*this), kit::Say(kit::Line::SaveNoLock));
  EXPECT_FALSE(engine::Preferences::Store().keepsProgress());
  GlobalDataScript::SetCoinCount(500);
  app.reset();
  EXPECT_EQ(SavedInt(dir / "data" / "prefs.sqlite3", "CoinCount"), 77) << "written unlocked";
  bool said = false;
  for (const std::string& line : problems)
    said = said || line.find("prefs.lock") != std::string::npos;
  EXPECT_TRUE(said) << "no line names the lock";
}

TEST_F(SceneTest, ProgressThatStopsBeingKeptIsSaidThenAndTriedAgain) {
  Start();
  ASSERT_EQ(Find("TxtSaveNotice"), nullptr);
  engine::Preferences::Store().TestOnlyFailCommits(1);
  GlobalDataScript::SetCoinCount(321);
  Frames(1);
  EXPECT_EQ(NoticeText(*this), kit::Say(kit::Line::SaveNotKept));
  EXPECT_EQ(SavedInt(dir / "data" / "prefs.sqlite3", "CoinCount"), 321) << "not tried again";
  EXPECT_FALSE(engine::Preferences::Store().hasUnsaved());
}

// A reason that comes up while the screen has no canvas is kept until one that has.
TEST_F(SceneTest, AReasonThatComesUpWithNoCanvasWaitsForAScreenThatHasOne) {
  Start();
  app->engine().NewEmptyScene("Bare");
  engine::Preferences::Store().TestOnlyFailCommits(1);
  GlobalDataScript::SetCoinCount(321);
  Frames(3);
  ASSERT_TRUE(app->engine().LoadSceneNow("GameMain"));
  Frames(1);
  EXPECT_EQ(NoticeText(*this), kit::Say(kit::Line::SaveNotKept));
}

}  // namespace
}  // namespace scenes_test
