/*
 * Runs the draw as a small state machine: a press or a granted reward fills NotGetItems and leaves
 * the idle state, and OnUpdate then carries AnimMode through the fast and the slow phase to Win,
 * which returns it to idle. SelectItemNum is the index of the next skin to highlight and lives on
 * between phases and draws. While a draw runs, both buttons are ignored and no reward is checked.
 */
#include "framework/screens/item_gacha_script.h"
#include "framework/screens/refusal_shake.h"

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

ItemGachaScript::ItemGachaScript() {
  RegisterMethod("PointerUpGacha", [this] { PointerUpGacha(); });
  RegisterMethod("PointerUpGachaRe", [this] { PointerUpGachaRe(); });
  RegisterMethod("HideEffect", [this] { HideEffect(); });
}

void ItemGachaScript::OnBeforeFirstUpdate() {
  ui::Show(EffectRay, false);
  ui::Show(PnlFilter, false);
  MyAudio = object()->Find<engine::SoundSource>();
  if (TxtGachaPrice)
    ui::SetText(TxtGachaPrice, std::to_string(GlobalDataScript::GetNowGachaPrice()));
}

void ItemGachaScript::PlayClip(const std::shared_ptr<engine::SoundClip>& clip) {
  if (MyAudio && clip) MyAudio->PlayOnce(clip);
}

void ItemGachaScript::PointerUpGacha() {
  if (AnimMode != ANIME_IDLE) return;
  // The balance is only compared here; the price is taken at the win.
  if (GlobalDataScript::GetNowGachaPrice() <= GlobalDataScript::CoinCount()) {
    InitGachaAnim();
  } else if (auto* shake = object()->Find<RefusalShake>()) {
    shake->Refuse();  // too few coins: the button says no
  }
}

void ItemGachaScript::PointerUpGachaRe() {
  if (AnimMode != ANIME_IDLE) return;
  // Only files the request; the draw begins in OnUpdate once CheckRewardFlg reports this reward.
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::ITEM_GET_GACHA);
}

void ItemGachaScript::InitGachaAnim() {
  NotGetItems.clear();
  for (const auto& item : GlobalDataScript::ItemObjList()) {
    if (item->GetFlg() == ItemObjScript::GET_FLG_FALSE) NotGetItems.push_back(item);
  }
  // With every skin owned the mode stays idle, so Win is not reached and no coins are taken.
  if (NotGetItems.empty()) return;
  StartTime = engine::Time::SinceSceneLoad();
  ui::Show(EffectRay, false);
  AnimMode = ANIME_START;
  AnimeStartTime = engine::Random::Range(ANIME_START_TIME_MIN, ANIME_START_TIME_MAX);
  ui::SetTint(ImgGachaItemSelect, GlobalDataScript::UnownedItemColor());
  ui::Show(PnlFilter, true);
}

void ItemGachaScript::OnUpdate() {
  switch (AnimMode) {
    case ANIME_IDLE:
      if (GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::ITEM_GET_GACHA)) {
        InitGachaAnim();
      }
      break;
    case ANIME_START:
      GachaSelectItemAnim(AnimeStartTime, ANIME_START_SWITCHING_TIME, ANIME_DECELERATE);
      break;
    case ANIME_DECELERATE:
      GachaSelectItemAnim(ANIME_DECELERATE_TIME, ANIME_DECELERATE_SWITCHING_TIME, ANIME_END);
      break;
    case ANIME_END:
      Win();
      break;
    default:
      break;
  }
}

void ItemGachaScript::GachaSelectItemAnim(float modeTime, float animTime, int nextMode) {
  const float now = engine::Time::SinceSceneLoad();
  // The frame that ends a phase shows no highlight. Restarting StartTime here gives the next phase
  // its full length: a start phase of 3 seconds and the slow 2 seconds make a draw of about 5.
  if (now - StartTime > modeTime) {
    AnimMode = nextMode;
    StartTime = now;
    return;
  }
  StopTime -= engine::Time::Delta();
  if (StopTime > 0.0f) return;
  StopTime = animTime;  // the overshoot is dropped
  if (NotGetItems.empty()) return;
  // The index may be left over from an earlier draw with a longer list. If B was won at index 1 of
  // A, B, C, the next list is A, C and the highlight begins with C; an index past the end wraps to
  // 0.
  if (SelectItemNum >= static_cast<int>(NotGetItems.size())) SelectItemNum = 0;
  const auto& item = NotGetItems[SelectItemNum];
  ui::SetPicture(ImgGachaItemSelect, item->IconFile());
  GlobalDataScript::SetSelectItemKeyName(item->KeyName());
  ++SelectItemNum;
  PlayClip(AcpGachaSelect);
}

void ItemGachaScript::Win() {
  // Set before the early return, so that Win runs once per draw even when the list is empty.
  AnimMode = ANIME_IDLE;
  if (NotGetItems.empty()) return;
  if (SelectItemNum >= static_cast<int>(NotGetItems.size())) SelectItemNum = 0;
  // The index already points past the last highlight: with three skins and index 1 shown last,
  // index 2 wins; after index 2, it wraps and index 0 wins.
  const auto won = NotGetItems[SelectItemNum];
  ui::SetPicture(ImgGachaItemSelect, won->IconFile());
  engine::PreferenceTransaction event;  // the skin, the choice, the price and the coins
  for (const auto& item : GlobalDataScript::ItemObjList()) {
    if (item->KeyName() != won->KeyName()) continue;
    item->OpenItem();  // writes only when it was not owned
    GlobalDataScript::SetSelectItemKeyName(item->KeyName());
    ui::SetTint(ImgGachaItemSelect, engine::Color{1, 1, 1, 1});
    break;
  }
  PlayClip(AcpGachaGet);
  ui::Show(EffectRay, true);
  ui::Show(PnlFilter, false);
  // The shortest draw takes 2.5 + 2 seconds, longer than EFFECT_TIME, so this call is due before a
  // following draw can show its own ray.
  CallByNameLater("HideEffect", EFFECT_TIME);
  if (TxtGachaPrice) {
    // The charge must be taken before UpdateGachaPrice, or the player would pay the next price
    // instead of the one shown.
    GlobalDataScript::SetCoinCount(GlobalDataScript::CoinCount() -
                                   GlobalDataScript::GetNowGachaPrice());
    GlobalDataScript::UpdateGachaPrice();
    ui::SetText(TxtGachaPrice, std::to_string(GlobalDataScript::GetNowGachaPrice()));
  }
  if (!GlobalDataScript::GetNotHaveItem()) ui::Show(GachaParent, false);
}

void ItemGachaScript::HideEffect() {
  ui::Show(EffectRay, false);
}

}  // namespace Brimvale
