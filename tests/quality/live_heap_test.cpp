// The soak's growth figure: memory still held counts, a short peak does not.
#include "tools/live_heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Tests a heap reading against blocks of known size, then a growth figure against made-up series
// whose right answer is known.
TEST(LiveHeap, CountsWhatIsHeldAndNotWhatWasFreed) {
  const double before = tools::LiveHeapMiB();
  if (before == 0) GTEST_SKIP() << "malloc keeps no count here (a sanitizer's allocator)";
  std::vector<std::unique_ptr<char[]>> held;
  for (int i = 0; i < 64; ++i) {
    held.emplace_back(new char[128 * 1024]);
    held.back()[0] = 1;
  }
  const double holding = tools::LiveHeapMiB();
  held.clear();
  const double after = tools::LiveHeapMiB();
  // 64 blocks of 128 KiB are 8 MiB; the half MiB either way leaves room for allocator overhead and
  // the vector itself.
  EXPECT_NEAR(holding - before, 8.0, 0.5);
  EXPECT_NEAR(after - before, 0.0, 0.5);
}

TEST(GrowthSamples, AShortPeakIsNoGrowthAndASteadyClimbIs) {
  struct Case {
    const char* name;
    double (*at)(int i);  // the sample after stage i of 1000
    double low, high;     // where the growth must fall
  };
  // The busy series peaks at sample 0 and at the last four, so comparing single end samples, or
  // plain averages of the ends, would be thrown off. The leak climbs about 3.9 MiB over the run,
  // but growth is taken between windows, hence roughly 3.5.
  const Case cases[] = {
      {"flat", [](int) { return 7.0; }, 0.0, 0.0},
      {"busy moments", [](int i) { return i % 97 == 0 || i > 995 ? 40.0 : 7.0; }, 0.0, 0.0},
      {"a leak of 4 KiB a stage", [](int i) { return 7.0 + i * 4.0 / 1024; }, 3.4, 3.6},
      {"memory given back", [](int i) { return i < 500 ? 9.0 : 7.0; }, -2.0, -2.0},
  };
  for (const Case& c : cases) {
    tools::GrowthSamples s;
    for (int i = 0; i < 1000; ++i) s.Add(c.at(i));
    EXPECT_GE(s.Growth(), c.low - 1e-9) << c.name;
    EXPECT_LE(s.Growth(), c.high + 1e-9) << c.name;
  }
  tools::GrowthSamples few;
  few.Add(1);
  few.Add(3);
  EXPECT_EQ(few.Growth(), 0.0) << "with fewer samples than a window, first and last are the same";
}

}  // namespace
