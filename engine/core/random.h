#pragma once
// The one random generator of the process. A seed reproduces a run exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  static uint64_t CurrentSeed();

 private:
  static std::mt19937_64& Gen();
};

}  // namespace engine
