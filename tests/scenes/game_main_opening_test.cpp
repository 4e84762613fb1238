// The opening of the game's own main scene (stage/opening/opening_set_piece.h): once its
// animation calls FinishOpening, nothing of the set piece moves any more under the growing
// white, and the opening ends with the stage in place.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "scenes_fixture.h"
#include "stage/opening/opning_manager.h"
#include "stage/startup/game_main_script.h"

namespace scenes_test {
namespace {

using namespace engine;

class GameMainOpening : public SceneTest {};

TEST_F(GameMainOpening, TheSetPieceStandsStillFromFinishOpeningAndTheStageFollows) {
  Start();
  OpningManager* om = nullptr;
  scene().ForEachObject([&](SceneObject& o) {
    if (!om) om = o.Find<OpningManager>();
  });
  ASSERT_NE(om, nullptr);
  Ref<SceneObject> opener = om->object()->ref();
  for (int i = 0; i < 600 && !om->_whiteIn; ++i) Frames(1);
  ASSERT_TRUE(om->_whiteIn) << "the opening animation ends by calling FinishOpening";

  std::vector<SceneObject*> pieces = {om->object()};
  for (auto* r : {&om->Lion, &om->Fly, &om->Player, &om->Exclamation, &om->Poop, &om->yogore,
                  &om->Stone, &om->Floor, &om->Wall})
    if (SceneObject* o = r->get()) pieces.push_back(o);
  ASSERT_EQ(pieces.size(), 10u);
  auto pose = [](SceneObject* o) {
    return std::array<Vec3, 3>{o->positionInParent(), o->anglesInParent(), o->scaleInParent()};
  };
  std::vector<std::array<Vec3, 3>> before;
  for (SceneObject* o : pieces) before.push_back(pose(o));
  Frames(40);  // two thirds of the fade-in
  ASSERT_FALSE(om->_whiteOut);
  for (size_t i = 0; i < pieces.size(); ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(glm::distance(pose(pieces[i])[k], before[i][k]), 0.0f, 1e-5f)
          << pieces[i]->name() << " moved under the white (track " << k << ")";

  for (int i = 0; i < 300 && opener; ++i) Frames(1);
  EXPECT_FALSE(opener) << "the opening is gone";
  auto* main = scene().Find("GameMain")->Find<GameMainScript>();
  ASSERT_TRUE(main->LevelStage);
  SceneObject* cam = Camera::Primary()->object();
  EXPECT_NEAR(glm::distance(cam->position(), GameMainScript::kCameraPosition), 0.0f, 1e-4f);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace scenes_test
