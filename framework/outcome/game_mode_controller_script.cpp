/*
 * Maps the current game mode to a column of a constant table and applies that column to the wired
 * panels every frame. The same update turns REVIEW_CLEAR into CLEAR after scheduling the review
 * prompt by name. The prompt is a message box made from a template; either of its buttons ends in
 * CloseBox, which empties MsgBox so that another prompt can open. Before the first update, a due
 * reward scene is requested instead of waiting for a mode change.
 */
#include "framework/outcome/game_mode_controller_script.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"
#include "framework/hud/ui_access.h"
#include "framework/outcome/msgbox_script.h"

namespace Brimvale {
namespace {

using Mode = GlobalDataScript::E_GAME_MODE;

// One cell of the panel layout: On shows the object, Off hides it, Keep leaves it as it is, and
// Flag shows it exactly when its store switch is on (the skins and the two skip buttons).
enum Cell : int { Off = 0, On = 1, Keep = 2, Flag = 3 };

// The rows: the panels the mode lays out; the last three are the Flag rows.
using Panel = engine::Ref<engine::SceneObject> GameModeControllerScript::*;
// The order here is the order of the cells in every Column below, so a panel added or moved here
// needs the same change in all four columns.
constexpr std::array<Panel, 11> kPanels = {
    &GameModeControllerScript::PnlBg,         &GameModeControllerScript::GameClearUI,
    &GameModeControllerScript::GameFailedUI,  &GameModeControllerScript::ClearBonusBtn,
    &GameModeControllerScript::ClearBonusNoThanks, &GameModeControllerScript::ClearRetry,
    &GameModeControllerScript::ClearNext,     &GameModeControllerScript::PresentBox,
    &GameModeControllerScript::BtnSkins,      &GameModeControllerScript::GameBtnSkip,
    &GameModeControllerScript::FailedBtnSkip};
constexpr int kRows = static_cast<int>(kPanels.size());
// Index of BtnSkins in kPanels. The rows from here on must stay in the order of the switches array
// in ApplyLayout, and Flag may appear only in them, or the index into that array goes out of
// range.
constexpr int kFirstSwitchRow = 8;
using Column = std::array<Cell, kRows>;

constexpr Column kPlay = {Off, Off, Off, Keep, Keep, Keep, Keep, On, Flag, Flag, Flag};
constexpr Column kClear = {On, On, Off, Off, Off, On, On, On, Off, Off, Keep};
constexpr Column kBonus = {On, On, Off, On, On, Off, Off, On, Off, Off, Keep};
// GameClearUI and the clear buttons are kept as they were, so the failed screen neither opens nor
// closes them.
constexpr Column kFailed = {On, Keep, On, Keep, Keep, Keep, Keep, Keep, Off, Keep, Keep};

const Column* ColumnFor(int mode) {
  switch (static_cast<Mode>(mode)) {
    case Mode::PLAY:
      return &kPlay;
    case Mode::CLEAR:
      return &kClear;
    case Mode::BONUS_CLEAR:
    case Mode::REVIEW_CLEAR:
      return &kBonus;
    case Mode::FAILED:
      return &kFailed;
    default:
      return nullptr;  // NEXT: the start-up component is about to replace the stage
  }
}

}  // namespace

GameModeControllerScript::GameModeControllerScript() {
  // CallByNameLater in OnUpdate uses this name, so the two strings must stay equal.
  RegisterMethod("ReviewShow", [this] { ReviewShow(); });
}

void GameModeControllerScript::OnBeforeFirstUpdate() {
  // A reward that is due when the main scene starts comes first, the progress result before
  // the roulette.
  if (GlobalDataScript::GameProgress() >= GlobalDataScript::PROGRESS_MAX) {
    // Only one scene is requested per start. If the stars are at their maximum too, the roulette
    // waits for a later start of this component that finds no progress reward due.
    engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_PROGRESS_RESULT);
  } else if (GlobalDataScript::StarCount() == GlobalDataScript::STAR_MAX) {
    engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_STAR_ROULETTE);
  }
}

void GameModeControllerScript::OnUpdate() {
  const int mode = static_cast<int>(GlobalDataScript::GameMode());
  // Laid out before the mode is changed below, so a REVIEW_CLEAR frame still shows the bonus
  // column; the clear column follows once CLEAR is read on a later update.
  ApplyLayout(mode);
  if (mode == static_cast<int>(Mode::REVIEW_CLEAR)) {
    CallByNameLater("ReviewShow", REVIEW_DELAY);
    // Leaving REVIEW_CLEAR at once keeps the next frame from scheduling a second prompt.
    GlobalDataScript::SetGameMode(Mode::CLEAR);
  }
}

void GameModeControllerScript::ApplyLayout(int mode) {
  const Column* column = ColumnFor(mode);
  // A mode without a column leaves every panel as the last mode set it.
  if (!column) return;
  const std::array<bool, 3> switches = {GlobalDataScript::SkinsFlg(),
                                        GlobalDataScript::GameSkipFlg(),
                                        GlobalDataScript::FailedSkipFlg()};
  for (int i = 0; i < kRows; ++i) {
    const Cell cell = (*column)[i];
    if (cell == Keep) continue;
    // For a Flag cell the row picks the switch: GameBtnSkip is row 9, so it reads switches[1],
    // GameSkipFlg.
    ui::Show(this->*kPanels[i], cell == Flag ? switches[i - kFirstSwitchRow] : cell == On);
  }
}

void GameModeControllerScript::ReviewShow() {
  // A box that is still open is left alone, so two prompts never stack up.
  if (MsgBox) return;
  if (!GameReview) {
    engine::log::Error("GameModeControllerScript: GameReview is not wired; no review prompt");
    return;
  }
  engine::SceneObject* box = scene()->Instantiate(*GameReview);
  MsgBox = box->ref();
  if (auto* canvas = scene()->Find("Canvas")) {
    box->SetParent(canvas, /*keepWorld=*/false);
  } else {
    engine::log::Warn("GameModeControllerScript: no object named \"Canvas\" for the review box");
  }
  auto* msg = box->Find<MsgboxScript>();
  if (!msg) {
    engine::log::Error("GameModeControllerScript: the review box has no MsgboxScript");
    return;
  }
  msg->Init(LanguageScript::GetStr(LanguageScript::eDISPLAY_NO::REVIEW_MESSAGE), REVIEW_OK_CAPTION,
            REVIEW_CANCEL_CAPTION);
  // The reactions hold a reference and look the controller up when pressed, so a press after it is
  // gone does nothing.
  auto self = ref<GameModeControllerScript>();
  ui::AddPointerUp(msg->ImgBtnOk.get(), [self] {
    if (auto* s = self.get()) s->ReviewEvent();
  });
  ui::AddPointerUp(msg->ImgBtnCancel.get(), [self] {
    if (auto* s = self.get()) s->CancelEvent();
  });
}

std::string GameModeControllerScript::ReviewUrl() {
  return "market://details?id=" + engine::Platform::ApplicationId();
}

void GameModeControllerScript::ReviewEvent() {
  engine::Platform::OpenUrl(ReviewUrl());
  CloseBox();
}

void GameModeControllerScript::CancelEvent() {
  CloseBox();
}

void GameModeControllerScript::CloseBox() {
  // Through the reference, a box that no longer exists is skipped; the reset then lets ReviewShow
  // pass its first check.
  if (auto* box = MsgBox.get()) scene()->Destroy(box);
  MsgBox.reset();
}

}  // namespace Brimvale
