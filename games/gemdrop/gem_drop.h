#pragma once
// Gem Drop's play, one component on the main scene: a gem hangs at the top of the field and a
// basket slides along the bottom, turning at the field's edges, faster on every level. A tap in
// the field drops the gem straight down; landing in the basket is a catch (a coin), landing
// near its middle a perfect catch (a coin and a star), anything else a miss. Enough catches
// clear the level (the game mode becomes CLEAR); the third miss fails it (FAILED). While the
// mode is not PLAY the gem hangs and taps do nothing; NEXT starts the level afresh for the
// stored level number and sets PLAY.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace gemdrop {

class GemDrop : public engine::Component {
 public:
  // The field, in layout pixels: taps count between its bottom and top.
  static constexpr float kFieldBottom = 380.0f, kFieldTop = 1540.0f;
  static constexpr float kFieldLeft = 170.0f, kFieldRight = 910.0f;
  static constexpr float kGemX = 540.0f, kGemTop = 1420.0f, kBasketY = 520.0f;
  static constexpr float kFallSpeed = 1500.0f;  // pixels a second
  static constexpr float kCatchReach = 95.0f, kPerfectReach = 28.0f;
  static constexpr int kMissesAllowed = 3;

  // Catches a level needs, and its basket's speed in pixels a second.
  static int CatchesFor(int level);
  static float BasketSpeedFor(int level);

  // Wired by the scene.
  engine::Image* ImgGem = nullptr;
  engine::Image* ImgBasket = nullptr;
  engine::TextLabel* TxtCatches = nullptr;
  engine::TextLabel* TxtMisses = nullptr;

  // The level in play, from the stored level.
  void StartLevel();

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  // What the dump shows.
  int catches() const { return catches_; }
  int misses() const { return misses_; }
  int needed() const { return needed_; }
  float basketX() const { return basketX_; }
  bool falling() const { return falling_; }
  // Where the basket's middle will be, relative to the gem, when a gem dropped now lands.
  float LandingOffset() const;

 private:
  struct Motion {
    float basketX, direction, gemY;
  };
  // One frame of motion: the basket slides (turning at the edges), a falling gem falls.
  void Step(Motion& m, float dt) const;
  void Land();
  void ShowCounts();
  void Place();

  float speed_ = 0;
  float basketX_ = kGemX, direction_ = 1, gemY_ = kGemTop;
  bool falling_ = false;
  int catches_ = 0, misses_ = 0, needed_ = 3;
};

}  // namespace gemdrop
