#pragma once
// A walk through every screen a player meets: the main scene in play, cleared and failed, the
// roulette at its start, spinning and paying, the progress result offering and granting, and
// the collection. `look(where)` runs at each stop.
#include <functional>
#include <string>

#include "scenes_fixture.h"

namespace scenes_test {

struct ScreenWalk : SceneTest {
  void Seconds(float s) { Frames(int(s * 60.0f)); }
  // Runs frames until the named element shows, for at most `s` seconds.
  bool Until(const std::string& name, float s) {
    for (int i = 0; i < int(s * 60.0f) && !Shown(name); ++i) Frames(1);
    return Shown(name);
  }
  void Go(const char* name) {
    app->engine().LoadScene(name);
    Frames(2);
  }

  void Walk(const std::function<void(const std::string&)>& look) {
    Start();
    Seconds(6.5f);  // the opening ends with stage 1
    ASSERT_TRUE(Shown("TxtLevel"));
    look("play");
    GlobalDataScript::SetGameMode(Mode::CLEAR);
    Frames(2);
    ASSERT_TRUE(Shown("GameClearUI"));
    look("clear");
    GlobalDataScript::SetGameMode(Mode::NEXT);  // a retry: the stage starts afresh
    Seconds(1.0f);
    GlobalDataScript::SetGameMode(Mode::FAILED);
    Frames(2);
    ASSERT_TRUE(Shown("GameFailedUI"));
    look("failure");

    Go("StarRoulette");
    look("roulette start");
    ASSERT_TRUE(Until("ImgStopBtn", 8.0f));
    look("roulette spin");
    Tap("ImgStopBtn");
    ASSERT_TRUE(Until("ImgBackBtn", 15.0f));
    Seconds(0.5f);
    look("roulette prize");

    Go("ProgressResult");
    ASSERT_TRUE(Until("ImgGetBtn", 3.0f));
    look("progress offer");
    Tap("ImgGetBtn");
    ASSERT_TRUE(Until("TxtSkinGet", 1.0f));
    Seconds(0.3f);
    look("progress granted");

    Go("ItemCollection");
    look("collection");
  }
};

}  // namespace scenes_test
