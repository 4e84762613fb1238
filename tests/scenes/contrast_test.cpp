// Every text reads: on every screen of the walk, in both languages, each label's colour reaches
// a contrast of at least 4.5:1 (WCAG's figure for body text) against the drawn pixels under its
// letters.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "contrast.h"
#include "screen_walk.h"

namespace scenes_test {
namespace {

struct ContrastWalk : ScreenWalk, ::testing::WithParamInterface<engine::SystemLanguage> {};

TEST_P(ContrastWalk, EveryShownTextReachesFourAndAHalfToOne) {
  language = GetParam();
  draw = true;
  std::ostringstream low;
  int measured = 0;
  // SG_CONTRAST_SHOTS=DIR keeps a screenshot of every stop, to look at.
  const char* shots = std::getenv("SG_CONTRAST_SHOTS");
  Walk([&](const std::string& where) {
    if (shots)
      app->engine().GetSystem<engine::RenderSystem>()->Screenshot(
          std::filesystem::path(shots) /
          ((GetParam() == engine::SystemLanguage::Japanese ? "ja " : "en ") + where + ".png"));
    for (const TextContrast& t : MeasureContrast(app->engine())) {
      // While the prize shows, the board behind the shade is out of play on purpose.
      if (where == "roulette prize" && t.name.rfind("TxtSlotNum", 0) == 0) continue;
      ++measured;
      if (t.ratio < 4.5f) low << "\n  " << where << " " << t.name << " \"" << t.text << "\" " << t.ratio;
    }
  });
  EXPECT_GT(measured, 40) << "the walk measured too few labels";
  EXPECT_TRUE(low.str().empty()) << "below 4.5:1:" << low.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, ContrastWalk,
                         ::testing::Values(engine::SystemLanguage::Japanese,
                                           engine::SystemLanguage::English),
                         [](const auto& info) {
                           return info.param == engine::SystemLanguage::Japanese ? "Japanese"
                                                                                 : "English";
                         });

}  // namespace
}  // namespace scenes_test
