// Assets made ahead by the art kit's workers: however a load races the workers, each asset is
// made exactly once and the load gets it.
#include "framework/art/made_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/asset_store.h"

namespace {

struct Made {
  int value = 0;
};

TEST(MadeAhead, EachAssetIsMadeOnceWhoeverGetsToItFirst) {
  constexpr int kJobs = 200;
  std::vector<std::atomic<int>> calls(kJobs);
  for (int i = 0; i < kJobs; ++i)
    art::RegisterMadeAhead<Made>("test/made_ahead/" + std::to_string(i), [i, &calls] {
      ++calls[size_t(i)];
      volatile double spin = 0;  // long enough that loads overtake the workers now and then
      for (int k = 0; k < 20000; ++k) spin = spin + k;
      return std::make_shared<Made>(Made{i * 7});
    });
  // From the far end, so some are taken before any worker reaches them.
  for (int i = kJobs - 1; i >= 0; --i) {
    auto m = engine::AssetStore::Get<Made>("test/made_ahead/" + std::to_string(i));
    ASSERT_TRUE(m) << i;
    EXPECT_EQ(m->value, i * 7);
  }
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(calls[size_t(i)].load(), 1) << i;
}

}  // namespace
