/*
 * Runs the star roulette as a state machine stepped by OnUpdate. The ring of amounts is loaded or
 * drawn before the first update and handed to the slots. While the arrow turns, its angle decides
 * SelectIndex, which Stop, the payout and the extra spin rely on. StartTime holds the moment the
 * current timed phase began, so whatever enters a timed phase must reset it. RouletteResult pays
 * and drops the key that marks a ring as saved.
 */
#include "framework/screens/roulette_control_script.h"

#include <cmath>
#include <utility>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/data/saved_number.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_access.h"
#include "framework/screens/roulette_item_script.h"

namespace Brimvale {

RouletteControlScript::RouletteControlScript() {
  RegisterMethod("PointerUpStop", [this] { PointerUpStop(); });
  RegisterMethod("PointerUpOnemore", [this] { PointerUpOnemore(); });
  RegisterMethod("RouletteStart", [this] { RouletteStart(); });
}

static_assert(RouletteControlScript::ROULETTE_NUM == GlobalDataScript::ROULETTE_NUM);

std::string RouletteControlScript::PositionKey(int slot) {
  return std::string(SAVE_ROULETTE_POSITION) + std::to_string(slot);
}

int RouletteControlScript::SectorOf(float a) {
  // The first test catches the wrap-around, as slot 0 lies on both sides of 0. The rest run from
  // the highest bound down: 100 fails 150, passes 90 and gives slot 2.
  if (a > ITEM_AREA_1) return 0;
  if (a > ITEM_AREA_6) return 5;
  if (a > ITEM_AREA_5) return 4;
  if (a > ITEM_AREA_4) return 3;
  if (a > ITEM_AREA_3) return 2;
  if (a > ITEM_AREA_2) return 1;
  return 0;
}

float RouletteControlScript::ArrowAngle() const {
  auto* arrow = ImgArrow.get();
  if (!arrow) return 0.0f;
  float a = std::round(arrow->anglesInParent().z * 1000.0f) / 1000.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

void RouletteControlScript::OnBeforeFirstUpdate() {
  CoinAnim = object()->Find<CoinGetAnimScript>();
  if (!CoinAnim) engine::log::Error("RouletteControlScript: no CoinGetAnimScript on its object");
  SelectIndex = 0;
  ui::Show(ImgStopBtn, false);
  ui::Show(ImgBackBtn, false);
  ui::Show(ImgOnemoreBtn, false);
  ui::Show(TxtNoThanks, false);
  ui::Show(TxtRouletteStart, false);

  // Only the key's presence counts here, not its value. A stored ring is shown again instead of a
  // new draw, so restarting does not reshuffle it.
  if (engine::Preferences::HasKey(SAVE_ROULETTE_STATUS)) {
    for (int i = 0; i < ROULETTE_NUM; ++i)
      ItemNum[i] = SavedNumber(PositionKey(i), 0, 0, GlobalDataScript::COIN_MAX);
    InitItemsNum();
  } else {
    const auto& values = GlobalDataScript::RouletteItemNum();
    for (int i = 0; i < ROULETTE_NUM; ++i) ItemNum[i] = values[i];
    // Every step draws from the whole ring, not from the unshuffled rest.
    for (int i = 0; i < ROULETTE_NUM; ++i) {
      const int j = engine::Random::Range(0, ROULETTE_NUM);
      std::swap(ItemNum[i], ItemNum[j]);
    }
    InitItemsNum();
    engine::PreferenceTransaction event;  // the ring and its status are saved together
    // The raw amounts are stored, so an item slot is kept as 0 and its item is looked up afresh on
    // the next load.
    for (int i = 0; i < ROULETTE_NUM; ++i) engine::Preferences::SetInt(PositionKey(i), ItemNum[i]);
    SaveRoulette();
  }
  RouletteMode = START;
  StartTime = engine::Time::SinceSceneLoad();
}

void RouletteControlScript::InitItemsNum() {
  for (int i = 0; i < ROULETTE_NUM; ++i) {
    auto* slot = RItems[i];
    if (!slot) {
      engine::log::Error("RouletteControlScript: slot ", i, " is not wired");
      continue;
    }
    // An amount of 0 stands for an item prize. The item is the one GetNotHaveItem returns now;
    // with none left, the slot falls back to the blank amount.
    if (ItemNum[i] != 0) {
      slot->Init(nullptr, ItemNum[i]);
    } else if (auto item = GlobalDataScript::GetNotHaveItem()) {
      slot->Init(item, 1);
    } else {
      slot->Init(nullptr, GlobalDataScript::RouletteBlank());
    }
  }
}

void RouletteControlScript::Turn() {
  if (auto* arrow = ImgArrow.get()) arrow->TurnInParent(engine::Vec3(0, 0, 1), RotateSpeed);
  UpdateSelectItem();
}

void RouletteControlScript::OnUpdate() {
  const float now = engine::Time::SinceSceneLoad();
  const float t = now - StartTime;
  const float dt = engine::Time::Delta();
  switch (RouletteMode) {
    case START:
      if (t <= MODE_TIME_START) {
        ui::Show(TxtRouletteStart, true);
      } else {
        ui::Show(TxtRouletteStart, false);
        RouletteMode = SPEED_UP;
        StartTime = now;
      }
      break;
    case SPEED_UP:
      if (t <= MODE_TIME_UP) {
        // RotateSpeed is the turn for this frame, so dt is already in it. Halfway, at t = 1, the
        // rate is -500 per second, and a 0.02 s frame turns the arrow by -10.
        RotateSpeed = ROTATE_SPEED_MAX * (t / MODE_TIME_UP) * dt;
        Turn();
      } else {
        RotateSpeed = ROTATE_SPEED_MAX * dt;
        Turn();
        ui::Show(ImgStopBtn, true);
        RouletteMode = SPEED_MAX;
      }
      break;
    case SPEED_MAX:
      RotateSpeed = ROTATE_SPEED_MAX * dt;
      Turn();
      break;
    case SPEED_DOWN:
      if (t <= MODE_TIME_DOWN) {
        // The rate falls from -1050 to -50, passing -550 at t = 1, and the next stage takes it
        // from -50 to 0, so there is no jump between them.
        RotateSpeed = (ROTATE_SPEED_LAST + ROTATE_SPEED_MAX * (1.0f - t / MODE_TIME_DOWN)) * dt;
        Turn();
      } else {
        RotateSpeed = ROTATE_SPEED_LAST * dt;
        Turn();
        RouletteMode = SPEED_DOWN_2;
        StartTime = now;
      }
      break;
    case SPEED_DOWN_2:
      if (t <= MODE_TIME_DOWN_2) {
        RotateSpeed = ROTATE_SPEED_LAST * (1.0f - t / MODE_TIME_DOWN_2) * dt;
        Turn();
      } else {
        Stop();
      }
      break;
    case ONE_MORE:
      OneMore();
      break;
    default:  // STOP, and any value out of range
      if (CoinAnim && CoinAnim->AnimMode == CoinGetAnimScript::END) {
        // Leaving END at once keeps the next frame from paying the same prize again.
        CoinAnim->AnimMode = CoinGetAnimScript::IDLE;
        RouletteResult();
      }
      break;
  }
}

void RouletteControlScript::Stop() {
  RotateSpeed = 0.0f;
  UpdateSelectItem();
  ui::Show(Effect, true);
  auto* slot = RItems[SelectIndex];
  const int num = slot ? slot->GetNum() : 0;
  ui::SetText(TxtSelectNum, "x" + std::to_string(num));
  if (auto* prize = ImgSelectItem.get()) {
    if (slot) ui::SetPicture(prize->Find<engine::Image>(), slot->GetIconFile());
  }
  ui::Show(ImgSelectItem, true);
  RouletteMode = STOP;
  // A count of 1 skips the fly-in, which is how an item slot is paid at once.
  if (num == 1) {
    RouletteResult();
  } else if (CoinAnim) {
    // The balance passed here does not include the prize yet; OpenItem adds it after the animation
    // reports END.
    CoinAnim->AnimStart(GlobalDataScript::CoinCount(), num);
  } else {
    RouletteResult();  // no fly-in to wait for
  }
}

void RouletteControlScript::OneMore() {
  // Until the reward is granted this returns with the mode unchanged, so OnUpdate asks again every
  // frame.
  if (!GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::STAR_ROULETTE)) return;
  engine::PreferenceTransaction event;  // the stars, the blanked slot and the owed spin
  GlobalDataScript::SetStarCount(GlobalDataScript::STAR_MAX);
  if (auto* slot = RItems[SelectIndex]) slot->Init(nullptr, GlobalDataScript::RouletteBlank());
  // Paying deleted the status key, so the ring is saved anew with the won slot blank. The other
  // position keys still hold their amounts.
  engine::Preferences::SetInt(PositionKey(SelectIndex), GlobalDataScript::RouletteBlank());
  SaveRoulette();
  RotateSpeed = 0.0f;
  ui::Show(ImgBackBtn, false);
  ui::Show(ImgOnemoreBtn, false);
  ui::Show(TxtNoThanks, false);
  ui::Show(Effect, false);
  ui::Show(ImgSelectItem, false);
  RouletteMode = START;
  StartTime = engine::Time::SinceSceneLoad();
}

void RouletteControlScript::PointerUpStop() {
  ui::Show(ImgStopBtn, false);
  RouletteMode = SPEED_DOWN;
  // Without this reset t would still count from the start of the speed-up and cut the slow-down
  // short.
  StartTime = engine::Time::SinceSceneLoad();
}

void RouletteControlScript::PointerUpOnemore() {
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::STAR_ROULETTE);
  RouletteMode = ONE_MORE;
}

void RouletteControlScript::RouletteStart() {
  ui::Show(TxtRouletteStart, false);
}

void RouletteControlScript::UpdateSelectItem() {
  const int slot = SectorOf(ArrowAngle());
  // Staying in the same slot changes nothing, so the highlight and its tick sound fire once per
  // entry, not every frame.
  if (slot == SelectIndex) return;
  SelectIndex = slot;
  for (auto* item : RItems)
    if (item) item->NoSelectItem();
  if (auto* item = RItems[slot]) item->SelectItem();
}

void RouletteControlScript::RouletteResult() {
  if (auto* prize = ImgSelectItem.get()) {
    if (auto* src = prize->Find<engine::SoundSource>()) src->Play();
  }
  ui::Show(ImgBackBtn, true);
  ui::Show(ImgOnemoreBtn, GlobalDataScript::OneMoreFlg());
  ui::Show(TxtNoThanks, true);
  engine::PreferenceTransaction event;  // the prize is paid and the spin used up together
  if (auto* slot = RItems[SelectIndex]) slot->OpenItem();
  GlobalDataScript::SetStarCount(0);
  DeleteRoulette();
}

void RouletteControlScript::SaveRoulette() {
  engine::Preferences::SetInt(SAVE_ROULETTE_STATUS, 0);
}

void RouletteControlScript::DeleteRoulette() {
  engine::Preferences::DeleteKey(SAVE_ROULETTE_STATUS);
}

}  // namespace Brimvale
