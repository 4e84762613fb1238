/*
 * Draws numbers from one generator, built on first use and seeded from the clock unless Seed is
 * called, so repeating a run also needs the same order of draws.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {
uint64_t g_seed = static_cast<uint64_t>(
    std::chrono::steady_clock::now().time_since_epoch().count());
}

std::mt19937_64& Random::Gen() {
  static std::mt19937_64 gen(g_seed);
  return gen;
}
void Random::Seed(uint64_t seed) {
  g_seed = seed;
  Gen().seed(seed);
}
uint64_t Random::CurrentSeed() { return g_seed; }
int Random::Range(int min, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not advance. Otherwise Range(0, 3) gives 0,
  // 1 or 2, as the distribution includes both its ends.
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Gen());
}
float Random::Range(float min, float max) {
  if (max <= min) return min;
  // uniform_real_distribution is half-open; nextafter makes the upper end reachable.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(Gen());
  // The widened bound lies just above max, so a draw that lands there is cut back.
  return v > max ? max : v;
}

}  // namespace engine
