// The stage hint reads and stays off the characters: on stage 2, where the lion prowls by the
// stone the hint points at, the caption on its backing never covers the cleaner or the lion; and
// it never touches the screen's sides.
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_system.h"
#include "scenes_fixture.h"
#include "stage/builder/hint_placement.h"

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
  EXPECT_EQ(caption->FindChild("HintText")->Find<engine::TextLabel>()->text(),
            "Slide and release!");
  EXPECT_GT(caption->Find<engine::Image>()->color.a, 0.8f) << "a backing that reads";
  EXPECT_LT(Find("TutorialHint")->childIndex(), Find("PnlBg")->childIndex())
      << "the hint lies under the result panels' dim";
  EXPECT_GT(Find("DirtChip")->childIndex(), Find("PnlBg")->childIndex())
      << "the dirt chip stays bright with the HUD";
  auto* placement = caption->Find<stagefile::HintPlacement>();
  int moved = 0, covered = 0, atTheSide = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    Frames(1);
    if (!alive) break;
    const engine::UIRect r = caption->Find<engine::UIBox>()->worldRect();
    // Every character the scene holds, found by its tag, not by what the placement was given.
    engine::Scene& scene = *caption->scene();
    const engine::Camera* cam = engine::Camera::Primary();
    ASSERT_NE(cam, nullptr);
    const engine::Tag player("Player"), lion("Lion");
    scene.ForEachObject([&](engine::SceneObject& o) {
      if (o.liveInTree() && (o.HasTag(player) || o.HasTag(lion)))
        covered += stagefile::HintPlacement::ScreenBox(*cam, o.position()).Overlaps(r);
    });
    moved += placement->place() != 0;
    atTheSide += r.min.x < 20.0f || r.max.x > 1060.0f;
  }
  EXPECT_EQ(covered, 0) << "frames in which the caption lay over a character";
  EXPECT_EQ(atTheSide, 0) << "frames in which the caption touched the screen's side";
  EXPECT_GT(moved, 0) << "the lion never came near the caption's first place: a weak case";
}

TEST(HintCaption, KeepsClearOfTheScreensSidesWhereItsPlaceWouldTouchOne) {
  engine::Engine e;
  e.AddSystem<engine::UISystem>();
  engine::Scene& scene = e.NewEmptyScene();
  engine::SceneObject* canvas = engine::CreateUILayer(scene);
  // A caption 580 wide, its first place ending exactly at the left side, then at the right.
  for (float x : {-250.0f, 250.0f}) {
    engine::SceneObject* hint = engine::CreateUIElement(scene, "Hint", canvas, {x, 0}, {600, 120});
    engine::SceneObject* caption =
        engine::CreateUIElement(scene, "Caption", hint, {0, 0}, {580, 104});
    caption->Attach<stagefile::HintPlacement>();
    e.Step(1 / 60.0f);
    const engine::UIRect r = caption->Find<engine::UIBox>()->worldRect();
    EXPECT_GE(r.min.x, 20.0f) << "at " << x;
    EXPECT_LE(r.max.x, 1060.0f) << "at " << x;
    EXPECT_NEAR(r.max.x - r.min.x, 580.0f, 0.5f);
    scene.Destroy(hint);
  }
}

}  // namespace
}  // namespace scenes_test
