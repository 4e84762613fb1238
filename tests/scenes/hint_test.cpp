// The stage hint reads and stays off the characters: on stage 2, where the lion prowls by the
// stone the hint points at, the caption on its backing never covers the cleaner or the lion.
#include "app/scenes/hint_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

TEST_F(SceneTest, TheHintCaptionSitsOnABackingAndNeverCoversACharacter) {
  Preset({{"NowLevel", 2}, {"StageNum", 2}});
  Start();
  for (int i = 0; i < 600 && !Shown("HintCaption"); ++i) Frames(1);
  ASSERT_TRUE(Shown("HintCaption"));
  Frames(60);  // the opening may put the stage in twice
  engine::SceneObject* caption = Find("HintCaption");
  ASSERT_NE(caption, nullptr);
  engine::Ref<engine::SceneObject> alive = caption->ref();
  EXPECT_EQ(caption->FindChild("HintText")->GetComponent<engine::Text>()->text(),
            "Slide and release!");
  EXPECT_GT(caption->GetComponent<engine::Image>()->color.a, 0.8f) << "a backing that reads";
  EXPECT_LT(Find("TutorialHint")->siblingIndex(), Find("PnlBg")->siblingIndex())
      << "the hint lies under the result panels' dim";
  EXPECT_GT(Find("DirtChip")->siblingIndex(), Find("PnlBg")->siblingIndex())
      << "the dirt chip stays bright with the HUD";
  auto* placement = caption->GetComponent<scenes::HintPlacement>();
  int moved = 0, covered = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    if (!alive) break;
    const engine::UIRect r = caption->GetComponent<engine::RectTransform>()->worldRect();
    for (const engine::UIRect& c : scenes::HintPlacement::CharacterRects(*caption))
      covered += c.Overlaps(r);
    moved += placement->place() != 0;
  }
  EXPECT_EQ(covered, 0) << "frames in which the caption lay over a character";
  EXPECT_GT(moved, 0) << "the lion never came near the caption's first place: a weak case";
}

}  // namespace
}  // namespace scenes_test
