#pragma once
// A private folder per test with a fresh save, small stage files written into it, and the
// game's process-wide stores forgotten, so each test starts the game as a new process would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "engine/core/log.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"

namespace quality_test {

namespace fs = std::filesystem;

class QualityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("sg_quality_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    engine::log::SetQuiet(true);
  }
  void TearDown() override {
    engine::log::SetQuiet(false);
    fs::remove_all(dir);
  }

  GameOptions Headless(uint64_t seed = 3) {
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.seed = seed;
    return o;
  }

  // A stage file with the given grid rows and the shipped materials.
  fs::path WriteStage(const std::string& name, const std::vector<std::string>& rows) {
    std::string grid;
    for (size_t i = 0; i < rows.size(); ++i) grid += (i ? ",\n    \"" : "    \"") + rows[i] + "\"";
    fs::path p = dir / (name + ".json");
    std::ofstream(p)
        << "{\n  \"sky\": \"Stage/Sky/Morning\",\n  \"floor\": \"Stage/Floor/Tiles\",\n"
        << "  \"wall\": \"Stage/Wall/Brick\",\n  \"grid\": [\n"
        << grid << "\n  ]\n}\n";
    return p;
  }

  fs::path dir;
};

// One stone between the lion's corridor and the cleaner: sliding it left closes the gap.
inline const std::vector<std::string> kOneMove = {"#####", "#L#D#", "#.S.#", "#...#",
                                                  "#.#.#", "#.#P#", "#####"};
// No stone at all and the lion beside the cleaner: the lion wins every time.
inline const std::vector<std::string> kHopeless = {"#####", "#L.P#", "#..D#", "#####"};

}  // namespace quality_test
