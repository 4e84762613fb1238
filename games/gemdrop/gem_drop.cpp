/*
 * Plays a level frame by frame: OnUpdate reads the game mode, takes a tap, advances basket and gem
 * through Step, and lets Land score the result and change the mode. Step works on a Motion copy,
 * so LandingOffset can run the same movement ahead without touching the real state. Mode, level
 * and the coins and stars earned live in GlobalDataScript.
 */
#include "gem_drop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/pointer.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_box.h"
#include "framework/data/global_data_script.h"

namespace gemdrop {

using Brimvale::GlobalDataScript;
using Mode = GlobalDataScript::E_GAME_MODE;

// One more catch every two levels, up to a cap: levels 1 and 2 need 3, level 3 needs 4, and level
// 9 onwards needs 7.
int GemDrop::CatchesFor(int level) { return 3 + std::min(level - 1, 8) / 2; }
// Level 1 gives 365 pixels a second; from level 12 on it stays at 860.
float GemDrop::BasketSpeedFor(int level) { return 320.0f + 45.0f * float(std::min(level, 12)); }

void GemDrop::StartLevel() {
  speed_ = BasketSpeedFor(GlobalDataScript::NowLevel());
  // The gem the player has chosen in the collection.
  if (auto item = GlobalDataScript::GetSelectItemObj(); item && ImgGem)
    ImgGem->SetPicture(item->ObjPrefab());
  needed_ = CatchesFor(GlobalDataScript::NowLevel());
  // The basket's place and direction are not reset, so it slides on from where it was.
  catches_ = misses_ = 0;
  falling_ = false;
  gemY_ = kGemTop;
  ShowCounts();
  Place();
}

void GemDrop::OnBeforeFirstUpdate() { StartLevel(); }

void GemDrop::Step(Motion& m, float dt) const {
  m.basketX += m.direction * speed_ * dt;
  // Overshoot is cut off at the edge, so the basket never leaves the field.
  if (m.basketX > kFieldRight) m.basketX = kFieldRight, m.direction = -1;
  if (m.basketX < kFieldLeft) m.basketX = kFieldLeft, m.direction = 1;
  m.gemY -= kFallSpeed * dt;
}

float GemDrop::LandingOffset() const {
  Motion m{basketX_, direction_, falling_ ? gemY_ : kGemTop};
  // The floor on the step guarantees that the loop ends even when the frame time is zero.
  const float dt = std::max(engine::Time::Delta(), 1e-3f);
  while (m.gemY > kBasketY) Step(m, dt);
  return m.basketX - kGemX;
}

void GemDrop::OnUpdate() {
  const Mode mode = GlobalDataScript::GameMode();
  if (mode == Mode::NEXT) {
    StartLevel();
    GlobalDataScript::SetGameMode(Mode::PLAY);
    return;
  }
  if (mode != Mode::PLAY) return;
  const engine::Vec2 p = engine::Pointer::Position();
  if (!falling_ && engine::Pointer::WentDown() && p.y > kFieldBottom && p.y < kFieldTop)
    falling_ = true;
  // Step lowers the gem every time; the new height is kept only while falling, so a hanging gem
  // stays put as the basket slides.
  Motion m{basketX_, direction_, gemY_};
  Step(m, engine::Time::Delta());
  basketX_ = m.basketX;
  direction_ = m.direction;
  if (falling_) gemY_ = m.gemY;
  if (falling_ && gemY_ <= kBasketY) Land();
  Place();
}

void GemDrop::Land() {
  const float off = std::abs(basketX_ - kGemX);
  // An offset of 20 earns a coin and a star, 60 a coin only, and 120 is a miss.
  if (off <= kCatchReach) {
    ++catches_;
    GlobalDataScript::SetTempCoin(GlobalDataScript::TempCoin() + 1);
    if (off <= kPerfectReach) GlobalDataScript::SetTempStar(GlobalDataScript::TempStar() + 1);
  } else {
    ++misses_;
  }
  falling_ = false;
  gemY_ = kGemTop;
  ShowCounts();
  if (catches_ >= needed_) GlobalDataScript::SetGameMode(Mode::CLEAR);
  else if (misses_ >= kMissesAllowed) GlobalDataScript::SetGameMode(Mode::FAILED);
}

void GemDrop::ShowCounts() {
  if (TxtCatches) TxtCatches->SetText(std::to_string(catches_) + " / " + std::to_string(needed_));
  if (TxtMisses) TxtMisses->SetText(std::to_string(kMissesAllowed - misses_));
}

void GemDrop::Place() {
  auto at = [](engine::Image* img, float x, float y) {
    // Converts layout pixels to an offset from the centre (540, 960): the hanging gem at (540,
    // 1420) goes to (0, 460). A missing image or box is skipped.
    if (auto* box = img ? img->object()->Find<engine::UIBox>() : nullptr)
      box->SetAnchorOffset({x - 540.0f, y - 960.0f});
  };
  at(ImgGem, kGemX, gemY_);
  at(ImgBasket, basketX_, kBasketY);
}

}  // namespace gemdrop
