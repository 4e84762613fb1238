// A recorded run reads back as the script that replays it: the recorder's lines against the
// parser, and a whole run with varying frame times recorded and replayed headless.
#include "framework/automation/run_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/automation/dump.h"
#include "framework/automation/screen_points.h"
#include "app/game_app.h"
#include "engine/core/pointer.h"
#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"

namespace fs = std::filesystem;
using automation::CommandKind;
using automation::RunRecorder;
using Event = engine::Pointer::Event;
using K = Event::Kind;

TEST(RunRecorder, WritesFramesAsTheScriptThatReplaysThem) {
  std::ostringstream out;
  {
    RunRecorder rec(out);
    automation::RunSettings s;
    s.seed = 42;
    s.stageFile = "/tmp/my stages/a \"b\".json";
    s.lang = "ja";
    s.switches = {"GameSkipFlg", "CollectionCoinNum=50"};
    s.ownSave = true;
    s.prefs = {{"CoinCount", 12, ""}, {"SelectObj", std::nullopt, "Item \"3\""}};
    rec.Header(s, "first line\nsecond line");
    const float a = 1.0f / 60.0f, b = 0.0171234f;
    rec.Frame(a, {});
    rec.Frame(a, {});
    rec.Frame(a, {{K::Down, {10.5f, 20.25f}}, {K::Move, {11, 21}}});
    rec.Frame(b, {});
    rec.Frame(b, {{K::Up, {12, 22}}});
    rec.Frame(2.0f, {});  // a stall: the engine takes at most a third of a second
    rec.Frame(0.1f, {});
    rec.Frame(0.1f, {});
    rec.Frame(0.1f, {});
  }  // the recorder writes the frames still pending when it goes
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("# first line\n# second line\nseed 42\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nframes 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nframes 3\n"), std::string::npos) << text;

  auto r = automation::ParseScript(text, "rec.txt");
  ASSERT_TRUE(r.script) << r.error << "\n" << text;
  const automation::RunSettings& s = r.script->settings;
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.stageFile, "/tmp/my stages/a \"b\".json");
  EXPECT_EQ(s.lang, "ja");
  EXPECT_EQ(s.switches, (std::vector<std::string>{"GameSkipFlg", "CollectionCoinNum=50"}));
  EXPECT_TRUE(s.ownSave);
  ASSERT_EQ(s.prefs.size(), 2u);
  EXPECT_EQ(s.prefs[1].text, "Item \"3\"");

  // Replayed: the same frames at the same frame times with the same events, bit for bit.
  struct Frame {
    float dt;
    std::vector<automation::PointerStep> events;
  };
  std::vector<Frame> frames;
  float dt = 0;
  for (const auto& c : r.script->commands) {
    if (c.kind == CommandKind::FrameTime) dt = c.seconds;
    if (c.kind == CommandKind::Frames)
      for (long long i = 0; i < c.frames; ++i) frames.push_back({dt, {}});
    if (c.kind == CommandKind::Frame) frames.push_back({dt, c.events});
  }
  using PK = automation::PointerStep::Kind;
  ASSERT_EQ(frames.size(), 9u);
  EXPECT_EQ(frames[0].dt, 1.0f / 60.0f);
  EXPECT_EQ(frames[2].events, (std::vector<automation::PointerStep>{
                                  {PK::Down, {10.5f, 20.25f}}, {PK::Move, {11, 21}}}));
  EXPECT_EQ(frames[3].dt, 0.0171234f);
  EXPECT_EQ(frames[4].events, (std::vector<automation::PointerStep>{{PK::Up, {12, 22}}}));
  EXPECT_EQ(frames[5].dt, 1.0f / 3.0f);
  EXPECT_EQ(frames[8].dt, 0.1f);
}

TEST(RunRecorder, NumbersReadBackExactly) {
  for (float v : {0.0f, 1.0f / 60.0f, 0.0166667f, 539.99994f, -3.25f, 1e-6f, 1080.0f}) {
    const std::string t = RunRecorder::Number(v);
    EXPECT_EQ(std::strtof(t.c_str(), nullptr), v) << t;
  }
}

namespace {

class RecordReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sg_record_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "player");
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
  }
  void TearDown() override {
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
    fs::remove_all(dir);
  }
  fs::path dir;
};

// The frame times of a window: around 60 a second, never two alike in a row.
float WindowFrameTime(long long i) {
  const double f = std::fmod(static_cast<double>(i) * 0.6180339887, 1.0);
  return static_cast<float>((0.7 + 0.6 * f) / 60.0);
}

}  // namespace

// The player's run: a window's frame times and pointer events (several between two frames),
// from a save with progress, with a switch on. Its recording, replayed headless from nothing
// but the file, ends in the same state.
TEST_F(RecordReplayTest, ARecordedRunReplaysHeadlessToTheSameState) {
  engine::Preferences::Open(dir / "player" / "prefs.sqlite3");
  engine::Preferences::SetInt("CoinCount", 30);
  engine::Preferences::SetString("SelectObj", "ItemObj1");
  engine::Preferences::Close();

  const fs::path recording = dir / "bug.txt";
  std::string recorded;
  {
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "player";
    o.seed = 31;
    o.switches = {{"GameSkipFlg", 1}};
    o.record = recording;
    GameApp app(o);
    ASSERT_TRUE(app.Start());
    long long i = 0;
    auto frame = [&] {
      app.SetFrameTime(WindowFrameTime(i++));
      ASSERT_TRUE(app.Frame());
    };
    auto stageReady = [] {
      const nlohmann::json d = automation::BuildDumpFor("stage");
      return d["stage"]["loaded"] == true && d["stage"]["opening"]["_whiteOut"] == true;
    };
    while (!stageReady() && i < 1200) frame();
    ASSERT_TRUE(stageReady());

    // A drag on the first stone: pressed and moved within one frame, then a move a frame.
    auto sp = automation::ObjectScreenPoint(app.engine().scene(), "Stone1");
    ASSERT_TRUE(sp.point) << sp.why;
    const engine::Vec2 p = *sp.point;
    engine::Pointer::QueueDown(p);
    engine::Pointer::QueueMove(p + engine::Vec2(8, 0));
    frame();
    for (int k = 1; k <= 12; ++k) {
      engine::Pointer::QueueMove(p + engine::Vec2(8 + 16.0f * k, 1.0f));
      frame();
    }
    engine::Pointer::QueueUp(p + engine::Vec2(210, 1));
    frame();
    for (int k = 0; k < 240; ++k) frame();
    // A quick click on the skip button: pressed and released between two frames.
    auto skip = automation::UIElementCenter(app.engine().scene(), "BtnSkip");
    ASSERT_TRUE(skip.point) << skip.why;
    engine::Pointer::QueueDown(*skip.point);
    engine::Pointer::QueueUp(*skip.point);
    frame();
    for (int k = 0; k < 90; ++k) frame();
    recorded = automation::BuildDump().dump();
  }
  const nlohmann::json before = nlohmann::json::parse(recorded);
  EXPECT_EQ(before["store"]["NowLevel"], 2) << "the skip was not taken";
  EXPECT_EQ(before["store"]["CoinCount"], 30);

  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\nframe down "), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\npref CoinCount 30\n"), std::string::npos) << text.str();

  Brimvale::GlobalDataScript::TestOnlyResetStaticState();
  GameOptions replay;
  replay.headless = true;
  replay.script = recording;
  GameApp app(replay);
  ASSERT_EQ(app.Run(), 0);
  const nlohmann::json after = automation::BuildDump();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [section, value] : before.items())
    EXPECT_EQ(after[section].dump(), value.dump()) << "section " << section;
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  GameOptions o;
  o.headless = true;
  o.dataDir = dir / "player";
  o.record = dir / "no such folder" / "bug.txt";
  GameApp app(o);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(app.framesRun(), 0);
}
