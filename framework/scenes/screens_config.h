#pragma once
// What a game tells the framework's screens about itself: the words it uses for its items and
// its failure, its pictures and tunes, the reward screens' backgrounds, and what it adds to
// every screen. Everything else about the screens (their layout, the names of their elements,
// the components and their wiring) is the framework's, the same in every game.
//
//   Brimvale::ScreensConfig c;
//   c.itemsTitle = {"スキン", "SKINS"};
//   c.failedLine = {"ライオンにつかまった！", "The lion got the cleaner."};
//   c.firstItemIcon = "Icon/Player_1";
//   Brimvale::RegisterRewardScenes(engine, c);
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "framework/ui/layout_text.h"

namespace engine {
class SceneObject;
}

namespace Brimvale {

struct ScreensConfig {
  // What the items are called: the collection's title, and the captions of the in-play buttons
  // that open it.
  kit::Caption itemsTitle;
  // The line under the failure panel's ribbon: what went wrong, in the game's own words.
  kit::Caption failedLine;
  // The first item's picture, shown where the catalogue names none (the collection's large
  // picture before its first frame, the in-play card before the catalogue is built).
  std::string firstItemIcon;
  // The tunes under the main scene and under the reward screens (resource paths).
  std::string mainTune = "Sound/MainTune";
  std::string rewardTune = "Sound/RewardTune";
  // The backgrounds of the roulette, the progress result and the collection.
  engine::Color rouletteSky{0.55f, 0.8f, 1.0f, 1.0f};
  engine::Color progressSky{1.0f, 0.78f, 0.62f, 1.0f};
  engine::Color collectionSky{0.66f, 0.9f, 0.8f, 1.0f};
  // Called with each reward screen's controller object once the screen is built, for what the
  // game keeps on every screen of its own (Sweep Guard stamps the last play there). May be empty.
  std::function<void(engine::SceneObject& host)> onScreenBuilt;
};

}  // namespace Brimvale
