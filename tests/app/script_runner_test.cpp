/*
 * Runs short scripts through ScriptRunner against a small engine scene, with hooks standing in for
 * the game. The runner asks the step hook for each frame; the engine then updates a component that
 * logs the pointer as a game object would see it, and the tests compare that log, the frame counts
 * and the outcome with what the script should cause. The engine, the log and the output stream
 * belong to the fixture and carry over between several runs in one test. Pointer state is global,
 * so it is reset around each test.
 */
#include "framework/automation/script_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "framework/automation/dump.h"
#include "engine/core/engine.h"
#include "engine/core/pointer.h"

namespace {

// What the game saw of the pointer in one frame.
struct PointerFrame {
  // The first two are edges, true only in the frame where a press or release arrived; held is the
  // state the frame ended in. All three are true when a frame brings a release and then a new
  // press.
  bool down, up, held;
  engine::Vec2 pos;
};

// Adds one entry per update, so the length of the log is also the number of frames the game saw.
class PointerRecorder : public engine::Component {
 public:
  explicit PointerRecorder(std::vector<PointerFrame>* log) : log_(log) {}
  void OnUpdate() override {
    log_->push_back({engine::Pointer::WentDown(), engine::Pointer::WentUp(),
                     engine::Pointer::IsDown(), engine::Pointer::Position()});
  }

 private:
  // Borrowed from the fixture, which reads and clears the log between runs.
  std::vector<PointerFrame>* log_;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is static and outlives the fixture's engine. A script may end with the button
    // still down, as the last test here does, and the next test would then start with a held
    // pointer.
    engine::Pointer::Reset();
    engine::Scene& s = eng.NewEmptyScene("Fixture");
    s.CreateObject("Recorder")->Attach<PointerRecorder>(&seen);
    // Scripts here read debug.frame and debug.scene in their conditions and dumps, so the section
    // is registered before a script runs.
    automation::RegisterDebugDumpSection();
  }
  void TearDown() override { engine::Pointer::Reset(); }

  // The hooks for screenshots, frame time and game mode are left unset on purpose: some tests
  // check that commands needing them fail, and others add their own.
  automation::RunnerHooks Hooks() {
    automation::RunnerHooks h;
    // One call is one frame. The returned value is the time the runner adds up for waits, and an
    // empty result tells it that the run is over.
    h.step = [this]() -> std::optional<float> {
      // Checked before stepping, so with stopAfter at 5 the fifth frame still runs and the sixth
      // call ends the run. The count is the engine's own, not that of the current script.
      if (stopAfter >= 0 && eng.frameCount() >= stopAfter) return std::nullopt;
      eng.Step(1.0f / 60.0f);
      return eng.delta();
    };
    h.objectScreenPoint = [](std::string_view name) -> automation::ScreenPoint {
      if (name == "Stone1") return {engine::Vec2(500, 800), ""};
      return {std::nullopt, "no active object named '" + std::string(name) + "'"};
    };
    // A miss gives no reason here, unlike the hook above, so the runner has to word the message
    // itself; the test for missing targets expects `no UI element named 'BtnMissing'`.
    h.uiElementCenter = [](std::string_view name) -> automation::ScreenPoint {
      if (name == "BtnNext") return {engine::Vec2(540, 300), ""};
      return {std::nullopt, ""};
    };
    h.out = &out;
    return h;
  }

  // A text that does not parse marks the test as failed and gives back a default outcome. EXPECT
  // is used because ASSERT can only return from a void function. The name test.txt is what the
  // expected messages begin with.
  automation::ScriptOutcome RunText(const std::string& text, automation::RunnerHooks hooks) {
    auto parsed = automation::ParseScript(text, "test.txt");
    EXPECT_TRUE(parsed.script) << parsed.error;
    if (!parsed.script) return {};
    return automation::ScriptRunner(*parsed.script, std::move(hooks)).Run();
  }
  automation::ScriptOutcome RunText(const std::string& text) { return RunText(text, Hooks()); }

  engine::Engine eng;
  std::vector<PointerFrame> seen;
  std::ostringstream out;
  // Negative means no limit.
  long long stopAfter = -1;
};

}  // namespace

TEST_F(ScriptRunnerTest, PointerCommandsGiveTheGameOneFramePerEvent) {
  auto r = RunText("down 10 20\nmove 30 40\nup 50 60\ntap 100 200\nclick BtnNext\n");
  ASSERT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  // Down, move and up take one frame each, tap and click two each: 3 + 2 + 2 = 7. A press and its
  // release get separate frames, so a game that polls once a frame sees both.
  ASSERT_EQ(seen.size(), 7u);
  struct Want {
    bool down, up, held;
    float x, y;
  };
  const Want want[] = {
      {true, false, true, 10, 20},     // down
      {false, false, true, 30, 40},    // move while held
      {false, true, false, 50, 60},    // up
      {true, false, true, 100, 200},   // tap: press frame
      {false, true, false, 100, 200},  //      release frame
      {true, false, true, 540, 300},   // click on the element's centre
      {false, true, false, 540, 300},
  };
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].down, want[i].down) << "frame " << i;
    EXPECT_EQ(seen[i].up, want[i].up) << "frame " << i;
    EXPECT_EQ(seen[i].held, want[i].held) << "frame " << i;
    EXPECT_EQ(seen[i].pos, engine::Vec2(want[i].x, want[i].y)) << "frame " << i;
  }
  EXPECT_EQ(r.frames, 7);
}

TEST_F(ScriptRunnerTest, SwipeDragsSteadilyOverItsDurationAndReleasesAtTheEnd) {
  // 0.1 s at 60 frames a second: a press frame, six move frames, a release frame.
  auto r = RunText("swipe 100 100 700 400 0.1\n");
  ASSERT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_TRUE(seen.front().down);
  EXPECT_EQ(seen.front().pos, engine::Vec2(100, 100));
  // Looks at the frames between press and release only: the pointer is held, shows no edge and
  // gets further right every frame. The slope expected below is (400 - 100) / (700 - 100) = 0.5.
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].held && !seen[i].down && !seen[i].up) << i;
    EXPECT_GT(seen[i].pos.x, seen[i - 1].pos.x) << i;
    // Along the straight line from start to end.
    EXPECT_NEAR((seen[i].pos.y - 100) / (seen[i].pos.x - 100), 0.5f, 1e-4f) << i;
  }
  EXPECT_TRUE(seen.back().up);
  EXPECT_EQ(seen.back().pos, engine::Vec2(700, 400));
}

TEST_F(ScriptRunnerTest, SwipeObjectPressesOnTheObjectAndDragsInTheDirection) {
  struct Case {
    const char* line;
    engine::Vec2 end;
  };
  // The end point is the object's point, (500, 800), moved by the distance along one axis: up 100
  // gives y 900, and left without a distance gives x 500 - 200 = 300.
  const Case cases[] = {
      {"swipe-object Stone1 up 100", {500, 900}},  // y grows upwards
      {"swipe-object Stone1 down 100", {500, 700}},
      {"swipe-object Stone1 left", {300, 800}},  // default 200 pixels
      {"swipe-object Stone1 right 50", {550, 800}},
  };
  for (const Case& c : cases) {
    // The log is shared by all the cases; without this, front() would still be the press of the
    // first one.
    seen.clear();
    auto r = RunText(c.line);
    ASSERT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
    // A press, at least one move and a release. The exact number depends on the default duration,
    // which this test leaves open.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(seen.front().down) << c.line;
    EXPECT_EQ(seen.front().pos, engine::Vec2(500, 800)) << c.line;
    EXPECT_TRUE(seen.back().up) << c.line;
    EXPECT_EQ(seen.back().pos, c.end) << c.line;
  }
}

TEST_F(ScriptRunnerTest, WaitAndFramesRunTheRightNumberOfFrames) {
  struct Case {
    const char* script;
    long long frames;
  };
  // Frames are whole, so a wait ends with the first frame that reaches its time: 0.01 s is shorter
  // than one frame of 1/60 s and still takes one, while 0 takes none. The mixed script runs 30 + 3
  // + 15 = 48.
  const Case cases[] = {
      {"wait 1", 60},  {"wait 0", 0},   {"wait 0.01", 1},
      {"frames 7", 7}, {"frames 0", 0}, {"wait 0.5\nframes 3\nwait 0.25", 48},
  };
  for (const Case& c : cases) {
    // The engine keeps counting across the cases, so each one is measured from its own start; the
    // outcome's own count starts anew with each run.
    long long before = eng.frameCount();
    auto r = RunText(c.script);
    EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
    EXPECT_EQ(eng.frameCount() - before, c.frames) << c.script;
    EXPECT_EQ(r.frames, c.frames) << c.script;
  }
}

// Waits are summed in double: at 1/60 s a frame, a float sum stops growing at 2^19 s, and a
// longer wait would never end.
TEST_F(ScriptRunnerTest, AWaitPastTwoToTheNineteenSecondsEnds) {
  long long frames = 0;
  automation::RunnerHooks h;
  // Counts frames without an engine, since the wait needs about 36 million of them. 600000 s lies
  // past 2^19 = 524288 s, where a float sum would be stuck. The cap of 40 million then ends the
  // run as stopped, so such a fault shows as a failed status and not as a hang.
  h.step = [&frames]() -> std::optional<float> {
    if (++frames > 40'000'000) return std::nullopt;
    return 1.0f / 60.0f;
  };
  automation::ScriptOutcome r = RunText("wait 600000\n", std::move(h));
  EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  // The float nearest to 1/60 is not exactly 1/60, and the difference adds up over millions of
  // frames; hence a margin of 60 frames, one second of the wait.
  EXPECT_NEAR(static_cast<double>(frames), 600000.0 * 60.0, 60.0);
}

TEST_F(ScriptRunnerTest, UntilRunsFramesUntilTheConditionHolds) {
  // The condition is checked before a frame is run, so the first until stops exactly at frame 30
  // and the second, already true, adds nothing. The expects between them take no frame either.
  auto r = RunText(
      "until debug.frame >= 30\nexpect debug.frame == 30\n"
      "until debug.frame >= 10\nexpect debug.frame == 30\n");
  EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  EXPECT_EQ(r.frames, 30);  // a condition that already holds takes no frame
}

TEST_F(ScriptRunnerTest, UntilThatTimesOutFailsNamingTheLine) {
  auto r = RunText("wait 0.1\n# never true\nuntil debug.scene == Elsewhere 0.5\nframes 100\n");
  EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Failed);
  EXPECT_EQ(r.ExitCode(), 1);
  EXPECT_EQ(r.line, 3);
  EXPECT_NE(r.message.find("test.txt:3: until timed out"), std::string::npos) << r.message;
  // The message shows the value found as well as the one wanted, so a timeout can be understood
  // without running the script again.
  EXPECT_NE(r.message.find("debug.scene is \"Fixture\""), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("until debug.scene == Elsewhere 0.5"), std::string::npos);
  // 6 frames of the wait and 30 of the timeout; the line after it never ran.
  EXPECT_EQ(eng.frameCount(), 36);
}

TEST_F(ScriptRunnerTest, FailingExpectStopsTheScriptAndNamesTheLine) {
  auto r = RunText("frames 2\nexpect debug.scene == Fixture\nexpect debug.frame > 5\nframes 50\n");
  EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Failed);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(r.message, "test.txt:3: expect failed (debug.frame is 2): expect debug.frame > 5");
  EXPECT_EQ(eng.frameCount(), 2);
}

TEST_F(ScriptRunnerTest, CommandsWhoseTargetIsMissingFailNamingTheLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"swipe-object Stone9 left", "no active object named 'Stone9'"},
      {"click BtnMissing", "no UI element named 'BtnMissing'"},
      {"screenshot a.png", "screenshots need the renderer"},
  };
  for (const Case& c : cases) {
    auto r = RunText(std::string("wait 0\n") + c.line);
    EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Failed) << c.line;
    EXPECT_NE(r.message.find("test.txt:2: "), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_EQ(r.frames, 0) << c.line;  // nothing was pressed
  }
  auto hooks = Hooks();
  std::vector<std::string> shots;
  // The hook returns the error text on failure and nothing on success, the reverse of the step
  // hook, where an empty result ends the run.
  hooks.screenshot = [&](const std::string& f) -> std::optional<std::string> {
    shots.push_back(f);
    if (f == "bad.png") return "could not write the screenshot bad.png";
    return std::nullopt;
  };
  auto r = RunText("screenshot good.png\nscreenshot bad.png\nscreenshot never.png\n", hooks);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("could not write the screenshot bad.png"), std::string::npos);
  // The second file fails, so the third is never asked for.
  EXPECT_EQ(shots, (std::vector<std::string>{"good.png", "bad.png"}));
}

TEST_F(ScriptRunnerTest, DumpPrintsOneJsonLineOfTheCurrentState) {
  auto r = RunText("frames 3\ndump\nframes 2\ndump\n");
  ASSERT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  std::istringstream lines(out.str());
  std::string first, second, rest;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  // Two dumps must give exactly two lines, so the JSON may hold no line breaks of its own. Dumping
  // takes no frame: the counts read 3 and then 3 + 2 = 5.
  EXPECT_FALSE(std::getline(lines, rest));
  auto a = nlohmann::json::parse(first);
  auto b = nlohmann::json::parse(second);
  EXPECT_EQ(a["debug"]["frame"], 3);
  EXPECT_EQ(b["debug"]["frame"], 5);
  EXPECT_EQ(b["debug"]["scene"], "Fixture");
}

TEST_F(ScriptRunnerTest, ARunThatEndsEarlyStopsTheScriptWithoutFailing) {
  stopAfter = 5;
  auto r = RunText("frames 3\nwait 1\ndump\n");
  EXPECT_EQ(r.status, automation::ScriptOutcome::Status::Stopped);
  EXPECT_EQ(r.ExitCode(), 0);
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.frames, 5);
  EXPECT_TRUE(out.str().empty());
}

// A `frame` line puts all of its events into one frame, as a window delivers several events
// between two frames; `dt` and `set-mode` reach the game through their hooks.
TEST_F(ScriptRunnerTest, FrameLinesDeliverTheirEventsTogetherAndDtAndSetModeUseTheirHooks) {
  std::vector<float> frameTimes;
  std::vector<int> modes;
  float dt = 1.0f / 60.0f;
  auto h = Hooks();
  // Replaces the fixed step with one that reads dt at every call, so a frame time set by the
  // script applies from the next frame on.
  h.step = [&]() -> std::optional<float> {
    eng.Step(dt);
    return eng.delta();
  };
  h.setFrameTime = [&](float s) {
    dt = s;
    frameTimes.push_back(s);
  };
  h.setGameMode = [&](int m) { modes.push_back(m); };
  auto r = RunText(
      "frame down 10 20 move 30 40\n"
      "dt 0.05\n"
      "frame move 50 60 up 70 80 down 90 100\n"
      "frame\n"
      "set-mode REVIEW_CLEAR\n"
      "wait 0.1\n",
      h);
  ASSERT_EQ(r.status, automation::ScriptOutcome::Status::Finished) << r.message;
  // Three frame lines give three frames and the wait two more; `dt` and `set-mode` take none.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
  // When several events share a frame, the game sees only the last position; the press at (10, 20)
  // shows up just as the down edge.
  EXPECT_EQ(seen[0].pos, engine::Vec2(30, 40));
  // Released and pressed again within one frame: both edges seen, held at the end.
  EXPECT_TRUE(seen[1].down && seen[1].up && seen[1].held);
  EXPECT_EQ(seen[1].pos, engine::Vec2(90, 100));
  // The press position follows the second press of that frame and is still there after the later
  // frames, as no new press came.
  EXPECT_EQ(engine::Pointer::PressPosition(), engine::Vec2(90, 100));
  // A frame without events changes nothing: no edges, and the button stays held from the frame
  // before.
  EXPECT_TRUE(!seen[2].down && !seen[2].up && seen[2].held);
  EXPECT_EQ(frameTimes, std::vector<float>{0.05f});
  // REVIEW_CLEAR reaches the hook as 3, the number the parser stored for it.
  EXPECT_EQ(modes, std::vector<int>{3});
  EXPECT_EQ(r.frames, 5);  // wait 0.1 at 0.05 a frame is two frames

  // Without the game behind the runner the aids fail, naming the line.
  for (const char* line : {"set-mode PLAY", "dt 0.02"}) {
    auto bare = RunText(std::string("frames 1\n") + line + "\n");
    EXPECT_EQ(bare.status, automation::ScriptOutcome::Status::Failed) << line;
    EXPECT_EQ(bare.line, 2) << line;
  }
}
