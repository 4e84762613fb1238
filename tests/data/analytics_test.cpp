// The last-play stamp and the return-visit events: the day boundaries, and a stamp written and
// saved at start and at every pause or resume.
#include "data/data_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "stage/analytics/firebase_analytics_script.h"
#include "stage/analytics/return_visit_event.h"

namespace {

// Checks how seconds since the last play turn into an event name, and that the analytics script
// stores the current time under NowTime. The fixture fixes the platform clock before a script is
// attached, so the stored stamp can be compared exactly; Start attaches the script and steps one
// frame. An empty write-ahead log then stands for a stamp that was saved, not just written. The
// table walks both sides of each 86400 s day edge, up to five days, where the name becomes empty.
TEST(ReturnVisitEvent, DayBoundaries) {
  struct Case {
    int64_t elapsed;
    const char* event;
  };
  const Case cases[] = {
      {-3600, "OneDay_LoginLevel"},  // a clock set back
      {0, "OneDay_LoginLevel"},
      {86399, "OneDay_LoginLevel"},
      {86400, "TwoDay_LoginLevel"},
      {172799, "TwoDay_LoginLevel"},
      {172800, "ThreeDay_LoginLevel"},
      {259199, "ThreeDay_LoginLevel"},
      {259200, "FourDay_LoginLevel"},
      {345599, "FourDay_LoginLevel"},
      {345600, "FiveDay_LoginLevel"},
      {431999, "FiveDay_LoginLevel"},
      {432000, ""},
      {int64_t{1} << 40, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReturnVisitEvent(c.elapsed), c.event) << c.elapsed;
}

class AnalyticsTest : public DataTest {
 protected:
  static constexpr int64_t kNow = 1717243200;  // 2024-06-01 12:00:00 on the wall clock

  void SetUp() override {
    DataTest::SetUp();
    engine::Platform::SetClockOverride(kNow);
    scene = &engine.NewEmptyScene("GameMain");
  }
  void TearDown() override {
    // The override belongs to Platform, not to the fixture, so it would carry over into later
    // tests.
    engine::Platform::SetClockOverride(std::nullopt);
    DataTest::TearDown();
  }
  void Start() {
    scene->CreateObject("Analytics")->Attach<FirebaseAnalyticsScript>();
    engine.Step(1.0f / 60.0f);
  }
  // An explicit save checkpoints the write-ahead log into the file and leaves it empty.
  uintmax_t WalBytes() const {
    std::filesystem::path wal = file;
    wal += "-wal";
    return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
  }

  engine::Engine engine;
  engine::Scene* scene = nullptr;
};

TEST_F(AnalyticsTest, TheFirstStartWritesAndSavesTheStamp) {
  ASSERT_FALSE(engine::Preferences::HasKey("NowTime"));
  Start();
  EXPECT_EQ(engine::Preferences::GetInt("NowTime"), kNow);
  EXPECT_EQ(WalBytes(), 0u);
}

TEST_F(AnalyticsTest, ALaterStartReplacesTheStamp) {
  // One day, five days and a stamp 500 s in the future: the stored value is replaced whatever the
  // gap.
  for (int64_t away : {int64_t{86400}, int64_t{432000}, int64_t{-500}}) {
    engine::Preferences::SetInt("NowTime", static_cast<int>(kNow - away));
    Start();
    EXPECT_EQ(engine::Preferences::GetInt("NowTime"), kNow) << away;
    EXPECT_EQ(WalBytes(), 0u);
  }
}

TEST_F(AnalyticsTest, PauseAndResumeEachWriteAndSaveTheStamp) {
  Start();
  engine::Platform::SetClockOverride(kNow + 50);
  engine.SetPaused(true);
  EXPECT_EQ(engine::Preferences::GetInt("NowTime"), kNow + 50);
  EXPECT_EQ(WalBytes(), 0u);
  // 50 and 90 differ so that the resume's stamp cannot be mistaken for the pause's.
  engine::Platform::SetClockOverride(kNow + 90);
  engine.SetPaused(false);
  EXPECT_EQ(engine::Preferences::GetInt("NowTime"), kNow + 90);
  EXPECT_EQ(WalBytes(), 0u);
  // Reopening the file shows that the stamp is read back from the store itself.
  Restart();
  EXPECT_EQ(engine::Preferences::GetInt("NowTime"), kNow + 90);
}

}  // namespace
