#pragma once
// The coin fly-in of a coin reward: fifteen coins burst out around the granting element, fly
// to the HUD coin counter and count it up from the old total to the new one as they land.
//
// Put it on the granting element's own object (a UI element with a UIBox). Wire
// ImgCoinPrefab (one flying coin: a UI image that also carries a SoundSource), GoalObj (the
// HUD coin counter's place), audioEnd (the closing sound) and CoinScript (the HUD counter).
//
// Caller contract: start with AnimStart; in each of your frame updates, when AnimMode is END,
// set it to IDLE yourself and go on. Nothing else leaves END.
#include <memory>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"

namespace Brimvale {

class UICoinScript;

class CoinGetAnimScript : public engine::Component {
 public:
  enum E_ANIM_MODE : int { IDLE = 0, GENERATE_COIN = 1, COIN_MOVE = 2, END = 3 };

  std::shared_ptr<const engine::Template> ImgCoinPrefab;
  engine::Ref<engine::SceneObject> GoalObj;
  std::shared_ptr<engine::SoundClip> audioEnd;
  UICoinScript* CoinScript = nullptr;
  static constexpr int COIN_INSTANCE_NUM = 15;
  static constexpr float COIN_ANIME_SPEED = 5.0f;
  // Coins in flight, in creation order; the scene owns them.
  std::vector<engine::Ref<engine::SceneObject>> ImgCoinList;
  E_ANIM_MODE AnimMode = IDLE;
  engine::SceneObject* MyRectT = nullptr;
  // The sound source of the coin that landed last; it plays the closing sound.
  engine::Ref<engine::SoundSource> audio;
  int AddCoin = 0;
  int SumCoin = 0;

  // Half the side of the square the coins are scattered in, and the landing margin, in
  // UI position units.
  static constexpr float SPREAD = 150.0f;
  static constexpr float LANDING_MARGIN = 3.0f;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  // Counts the HUD counter from nowCoin up to nowCoin + addCoin (addCoin is never negative).
  void AnimStart(int nowCoin, int addCoin);

 private:
  void GenerateCoin();
  void MoveCoins();
};

}  // namespace Brimvale
