/*
 * Counts the progress label up and fills the present box from the same number. Replay only resets
 * the clock and the flag; OnUpdate draws until the time is up, then clears the flag, and both
 * elements rest until the next replay.
 */
#include "framework/hud/ui_progress_script.h"

#include <string>

#include "engine/core/time.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

float UIProgressScript::PresentBoxFill(int progress) {
  // 0 gives 0.05, 50 gives 0.515.
  return 0.05f + (static_cast<float>(progress) / 100.0f) * 0.93f;
}

void UIProgressScript::Replay() {
  StartTime = engine::Time::SinceSceneLoad();
  AnimFlg = true;
}

void UIProgressScript::OnActivated() { Replay(); }

void UIProgressScript::OnBeforeFirstUpdate() {
  TxtProgress = object()->Find<engine::TextLabel>();
  ui::SetText(TxtProgress, std::to_string(GlobalDataScript::GameProgress()));
  Replay();
  _lastMode = GlobalDataScript::GameMode();
  if (auto* box = ColorPresentBox.get()) ImgColorPresentBox = box->Find<engine::Image>();
}

void UIProgressScript::OnUpdate() {
  // Only the start-up component enters PLAY, when it has put a fresh stage in.
  const auto mode = GlobalDataScript::GameMode();
  // Comparing with the previous frame's mode restarts the count once on entering PLAY, not on
  // every frame of it.
  if (mode == GlobalDataScript::E_GAME_MODE::PLAY && _lastMode != mode) Replay();
  _lastMode = mode;
  if (!AnimFlg) return;
  const float e = engine::Time::SinceSceneLoad() - StartTime;
  const int progress = GlobalDataScript::GameProgress();
  const int step = GlobalDataScript::GameUpProgress();
  int v;
  if (e <= PROGRESS_TIME) {
    // The cast drops the fraction: from 40 with a step of 15, half a second shows 47.
    v = progress + static_cast<int>(e * static_cast<float>(step));
  } else {
    // Sets the exact total, however late this frame comes.
    v = progress + step;
    AnimFlg = false;
  }
  ui::SetNumber(TxtProgress, v);
  ui::SetFill(ImgColorPresentBox, PresentBoxFill(v));
}

}  // namespace Brimvale
