// A save that will not keep the run's progress is said once on the screen, on the first main
// scene, and not again when the scene comes back.
#include "framework/ui/layout_text.h"
#include "engine/ui/text_label.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

TEST_F(SceneTest, ASaveThatKeepsNothingIsSaidOnceOnTheScreen) {
  std::filesystem::create_symlink(dir / "elsewhere.sqlite3", dir / "data" / "prefs.sqlite3");
  Start();
  ASSERT_NE(Find("TxtSaveNotice"), nullptr);
  EXPECT_TRUE(Shown("TxtSaveNotice"));
  EXPECT_EQ(Find("TxtSaveNotice")->Find<engine::TextLabel>()->text(),
            kit::Say(kit::Line::SaveLink));
  ASSERT_TRUE(app->engine().LoadSceneNow("GameMain"));
  Frames(1);
  EXPECT_EQ(Find("TxtSaveNotice"), nullptr) << "said once";
}

TEST_F(SceneTest, ASaveThatKeepsProgressShowsNoNotice) {
  Start();
  EXPECT_EQ(Find("TxtSaveNotice"), nullptr);
}

}  // namespace
}  // namespace scenes_test
