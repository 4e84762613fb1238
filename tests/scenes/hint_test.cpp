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

// The caption, its camera and one character, without a stage: the caption's first place is the
// middle of the screen.
struct LoneHint {
  engine::Engine e;
  engine::Scene* scene = nullptr;
  engine::Camera* cam = nullptr;
  engine::SceneObject* character = nullptr;
  engine::SceneObject* caption = nullptr;
  stagefile::HintPlacement* placement = nullptr;

  LoneHint() {
    e.AddSystem<engine::UISystem>();
    scene = &e.NewEmptyScene();
    engine::SceneObject* view = scene->CreateObject("View");
    view->SetTag("MainView");
    view->SetPosition({0, 19.7f, -6.8f});
    view->SetAnglesInParent({71.875f, 0, 0});
    cam = view->Attach<engine::Camera>();
    character = scene->CreateObject("Lion");
    engine::SceneObject* canvas = engine::CreateUILayer(*scene);
    engine::SceneObject* hint = engine::CreateUIElement(*scene, "Hint", canvas, {0, 0}, {600, 120});
    caption = engine::CreateUIElement(*scene, "Caption", hint, {0, 0}, {580, 104});
    placement = caption->Attach<stagefile::HintPlacement>();
    placement->avoid.push_back(character->ref());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(1 / 60.0f);
  }
  // The ground point seen `up` pixels above the caption's middle.
  engine::Vec3 GroundAbove(float up) const {
    const engine::UIRect r = caption->Find<engine::UIBox>()->worldRect();
    const engine::Ray ray = cam->RayThroughScreen((r.min + r.max) * 0.5f + engine::Vec2(0, up));
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  }
  bool Covered() const {
    const engine::UIRect r = caption->Find<engine::UIBox>()->worldRect();
    return stagefile::HintPlacement::ScreenBox(*cam, character->position()).Overlaps(r);
  }
};

struct HintChange {
  const char* name;
  void (*change)(LoneHint&, engine::Vec3 clear);  // `clear`: where the character stood
};

// The places are weighed against the characters' screen boxes; a box is made again exactly
// when what it is made of changed: after quiet frames, each change that brings the character
// under the caption moves the caption.
TEST(HintCaption, AfterQuietFramesEachChangeThatBringsACharacterUnderItMovesIt) {
  const HintChange cases[] = {
      {"the character walks under it",
       [](LoneHint& h, engine::Vec3) { h.character->SetPosition(h.GroundAbove(0)); }},
      {"the camera moves over the character",
       [](LoneHint& h, engine::Vec3 clear) {
         engine::SceneObject* view = h.cam->object();
         view->SetPosition(view->position() + clear - h.GroundAbove(0));
       }},
      {"the camera widens its view",
       [](LoneHint& h, engine::Vec3) { h.cam->fieldOfView = 100.0f; }},
  };
  for (const auto& c : cases) {
    LoneHint h;
    // Far enough above the caption to leave it free at the camera's own view, near enough for
    // a wider view to draw it in.
    float up = 0;
    do {
      up += 10;
      h.character->SetPosition(h.GroundAbove(up));
    } while (h.Covered());
    const engine::Vec3 clear = h.GroundAbove(up + 30);
    h.character->SetPosition(clear);
    h.Frames(5);
    ASSERT_EQ(h.placement->place(), 0) << c.name;
    ASSERT_FALSE(h.Covered()) << c.name;
    c.change(h, clear);
    ASSERT_TRUE(h.Covered()) << c.name << ": the change leaves the character clear";
    h.Frames(1);
    EXPECT_NE(h.placement->place(), 0) << c.name;
    EXPECT_FALSE(h.Covered()) << c.name;
  }
}

}  // namespace
}  // namespace scenes_test
