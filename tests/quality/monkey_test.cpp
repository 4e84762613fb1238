// The monkey run's invariants on small fixtures, and whole runs: clean, repeatable from the
// seed, and failing on an error line.
#include "app/automation/monkey.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "quality/quality_fixture.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"

namespace quality_test {
namespace {

using engine::Vec3;

// Logs one error line in its thirtieth frame.
class ErrorAfter : public engine::Component {
 public:
  void OnUpdate() override {
    if (++frames_ == 30) engine::log::Error("something broke");
  }

 private:
  int frames_ = 0;
};

class InvariantTest : public QualityTest {
 protected:
  void SetUp() override {
    QualityTest::SetUp();
    engine::Preferences::OpenInMemory();
    scene = &eng.NewEmptyScene("GameMain");
  }
  PieceManager* Stone(Vec3 at, bool resting) {
    engine::SceneObject* o = scene->CreateObject("Stone" + std::to_string(++stones));
    o->SetTag("Stone");
    auto* p = o->Attach<PieceManager>();
    // After the component's own start-up, which snaps the stone onto its cell.
    o->SetPosition(at);
    p->_moveflag = resting;
    return p;
  }
  engine::Engine eng;
  engine::Scene* scene = nullptr;
  int stones = 0;
};

TEST_F(InvariantTest, RestingStonesLieOnWholeNumbers) {
  struct Case {
    Vec3 at;
    bool resting;
    bool violates;
  };
  const Case cases[] = {
      {{3, 1.5f, -6}, true, false},       // y is free: the origin sits 1.5 above the floor
      {{3.0004f, 1.5f, 0}, true, false},  // float noise
      {{1.5f, 1.5f, 0}, true, true},      // half a cell off in x
      {{0, 1.5f, 2.25f}, true, true},     // off in z
      {{1.5f, 1.5f, 0}, false, false},    // mid-slide
  };
  for (const Case& c : cases) {
    PieceManager* p = Stone(c.at, c.resting);
    const auto found = automation::CheckInvariants(*scene);
    EXPECT_EQ(found.size(), c.violates ? 1u : 0u)
        << "stone at " << c.at.x << ", " << c.at.z << (c.resting ? " resting" : " moving");
    if (c.violates && !found.empty()) {
      EXPECT_NE(found[0].find(p->object()->name() + " rests at"), std::string::npos) << found[0];
    }
    scene->Destroy(p->object());
    eng.Step(1.0f / 60.0f);
  }
}

TEST_F(InvariantTest, AtMostOneStage) {
  scene->CreateObject("Stage")->Attach<NavMeshBaker>();
  EXPECT_TRUE(automation::CheckInvariants(*scene).empty());
  engine::SceneObject* second = scene->CreateObject("Stage");
  second->Attach<NavMeshBaker>();
  const auto found = automation::CheckInvariants(*scene);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "the scene holds 2 stages");
  // A stage being replaced is gone at the end of the frame: it no longer counts.
  scene->Destroy(second);
  EXPECT_TRUE(automation::CheckInvariants(*scene).empty());
}

TEST_F(QualityTest, MonkeyRunIsCleanAndRepeatsFromItsSeed) {
  automation::MonkeyOptions mo;
  mo.events = 3000;
  automation::MonkeyReport first, second;
  {
    GameApp app(Headless(11));
    first = automation::RunMonkey(app, mo);
  }
  fs::remove_all(dir / "data");
  Brimvale::GlobalDataScript::TestOnlyResetStaticState();
  Brimvale::LanguageScript::TestOnlyResetStaticState();
  {
    GameApp app(Headless(11));
    second = automation::RunMonkey(app, mo);
  }
  std::ostringstream printed;
  first.Print(printed);
  EXPECT_TRUE(first.ok()) << printed.str();
  EXPECT_EQ(first.events, 3000);
  EXPECT_GT(first.frames, first.events);
  EXPECT_GE(first.scenes.size(), 2u) << printed.str();
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.scenes, second.scenes);
  EXPECT_EQ(first.highestLevel, second.highestLevel);
}

TEST_F(QualityTest, AnErrorLineIsAViolation) {
  GameOptions o = Headless();
  o.frames = 200;  // the run stops early, too
  GameApp app(o);
  ASSERT_TRUE(app.Start());
  app.engine().scene()->CreateObject("Breaker")->Attach<ErrorAfter>();
  automation::MonkeyOptions mo;
  mo.events = 1000;
  automation::MonkeyReport r = automation::RunMonkey(app, mo);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.stopped);
  ASSERT_EQ(r.violationCount, 1);
  EXPECT_NE(r.violations[0].find("error line: something broke"), std::string::npos)
      << r.violations[0];
}

}  // namespace
}  // namespace quality_test
