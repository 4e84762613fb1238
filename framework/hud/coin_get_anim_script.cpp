/*
 * Runs the coin fly-in as a state machine over AnimMode. AnimStart stores the totals and enters
 * GENERATE_COIN; OnUpdate then creates the coins, moves them to the goal in COIN_MOVE and finishes
 * in END. The length of ImgCoinList drives both phases, first as the fill count and then as the
 * divisor for each landing coin's share.
 */
#include "framework/hud/coin_get_anim_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_box.h"
#include "framework/hud/ui_coin_script.h"

namespace Brimvale {

void CoinGetAnimScript::OnBeforeFirstUpdate() {
  AnimMode = IDLE;
  MyRectT = object();
}

void CoinGetAnimScript::AnimStart(int nowCoin, int addCoin) {
  AnimMode = GENERATE_COIN;
  // Coins of an earlier start are only forgotten: they stay on screen where they are.
  ImgCoinList.clear();
  if (CoinScript) CoinScript->TmpNum = nowCoin;
  AddCoin = addCoin;
  SumCoin = nowCoin + addCoin;
  // With nothing to add the run is over before a coin is made, and the caller can see END right
  // after this call.
  if (addCoin == 0) {
    if (CoinScript) CoinScript->TmpNum = 0;
    AnimMode = END;
  }
}

void CoinGetAnimScript::OnUpdate() {
  switch (AnimMode) {
    case GENERATE_COIN:
      GenerateCoin();
      break;
    case COIN_MOVE:
      MoveCoins();
      break;
    default:
      break;
  }
}

void CoinGetAnimScript::GenerateCoin() {
  // One coin is made per update: fifteen updates fill the list, and the sixteenth only changes the
  // mode.
  if (static_cast<int>(ImgCoinList.size()) >= COIN_INSTANCE_NUM) {
    AnimMode = COIN_MOVE;
    return;
  }
  if (!ImgCoinPrefab || !MyRectT) {
    // Nothing to fly: still count the reward in so that no caller waits for ever.
    engine::log::Error(
        "CoinGetAnimScript: ImgCoinPrefab is not wired; the coins are counted in "
        "without the fly-in");
    if (CoinScript) CoinScript->TmpNum = 0;
    AnimMode = END;
    return;
  }
  engine::SceneObject* coin = scene()->Instantiate(*ImgCoinPrefab, MyRectT->parent());
  const float dx = engine::Random::Range(-SPREAD, SPREAD);
  const float dy = engine::Random::Range(-SPREAD, SPREAD);
  auto* mine = MyRectT->Find<engine::UIBox>();
  auto* rect = coin->Find<engine::UIBox>();
  // Both branches scatter around this element in its parent's space, which works because the coin
  // was created under the same parent.
  if (mine && rect) {
    rect->SetAnchorOffset(mine->anchorOffset() + engine::Vec2(dx, dy));
  } else {
    coin->SetPositionInParent(MyRectT->positionInParent() + engine::Vec3(dx, dy, 0.0f));
  }
  ImgCoinList.push_back(coin->ref());
}

void CoinGetAnimScript::MoveCoins() {
  // Reached one update after the last coin has landed, since the loop below only empties the list.
  if (ImgCoinList.empty()) {
    if (auto* src = audio.get()) {
      src->clip = audioEnd;
      src->Play();
    }
    if (CoinScript) CoinScript->TmpNum = 0;
    AnimMode = END;
    return;
  }
  auto* goal = GoalObj.get();
  if (!goal) {
    engine::log::Error("CoinGetAnimScript: GoalObj is not wired; the coins land at once");
  }
  // Share of the remaining way covered in this frame: 0.1 for a frame of 0.02 s. The upper bound
  // stops frames longer than 0.2 s from overshooting the goal.
  const float t = std::clamp(engine::Time::Delta() * COIN_ANIME_SPEED, 0.0f, 1.0f);
  for (size_t i = 0; i < ImgCoinList.size();) {
    auto* coin = ImgCoinList[i].get();
    // A coin that no longer exists, or a missing goal, counts as landed, so its share is still
    // added and the list can empty.
    bool landed = true;
    if (coin && goal) {
      const engine::Vec3 p = coin->position();
      coin->SetPosition(p + (goal->position() - p) * t);
      const engine::Vec3 g = goal->position();
      const engine::Vec3 c = coin->position();
      // One-sided bounds: the coins come from below and to the right of the goal.
      landed = c.y >= g.y - LANDING_MARGIN && c.x <= g.x + LANDING_MARGIN;
    }
    if (!landed) {
      ++i;
      continue;
    }
    if (coin) {
      if (auto* src = coin->Find<engine::SoundSource>())
        audio = src->ref<engine::SoundSource>();
      scene()->Destroy(coin, 1.0f);
    }
    if (CoinScript) {
      // Divides by the coins still listed, this one included, so the shares grow: 30 coins give 30
      // / 15 = 2 for the first and 30 / 1 = 30 for the last. The last share alone reaches SumCoin,
      // and the cap below cuts off the excess.
      CoinScript->TmpNum += AddCoin / static_cast<int>(ImgCoinList.size());
      if (CoinScript->TmpNum >= SumCoin) CoinScript->TmpNum = SumCoin;
    }
    // The next coin moves into index i, so i is not advanced here.
    ImgCoinList.erase(ImgCoinList.begin() + static_cast<long>(i));
  }
}

}  // namespace Brimvale
