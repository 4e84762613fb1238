#pragma once
// Gem Drop as one running process: the framework's GameHost with Gem Drop's name, save folder,
// text table, art and scenes, and its `play` dump section. It parses no command line (main.cpp
// does, with the framework's shared options).
#include <filesystem>

#include "framework/run/game_host.h"
#include "framework/scenes/screens_config.h"

namespace gemdrop {

// Gem Drop's own display texts (Japanese and English), in place of the framework's table.
inline constexpr const char* kTextTable = "GemDrop/CSV/Language";
inline constexpr const char* kMainScene = "DropMain";

Brimvale::GameIdentity GemDropIdentity();
// What Gem Drop tells the framework's screens: its words for gems and for a failed level, the
// first gem's picture, its backgrounds.
const Brimvale::ScreensConfig& GemDropScreens();

class GemDropApp : public Brimvale::GameHost {
 public:
  explicit GemDropApp(RunOptions options) : GameHost(GemDropIdentity(), std::move(options)) {}

 protected:
  void RegisterArt() override;
  void SetUpScenes(engine::Engine& engine) override;
};

// Registers Gem Drop's pictures over the framework's art: the gems, their icons, the basket.
void RegisterGemArt();
// Builds the main scene "DropMain".
void BuildDropMain(engine::Scene& scene);

}  // namespace gemdrop
