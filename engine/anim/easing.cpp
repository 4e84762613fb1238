/*
 * Maps the elapsed share of a keyframe stretch to the share of the value change to apply, and
 * looks up easings by their exact, case-sensitive names.
 */
#include "engine/anim/easing.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return t >= 1.0f ? 1.0f : 0.0f;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOut:
      return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      // u runs from -1 to 0, so the curve starts at 0, overshoots and settles at 1: t = 0.5 gives
      // about 1.09.
      const float c1 = 1.70158f, c3 = c1 + 1.0f, u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view n) {
  if (n == "linear") return Ease::Linear;
  if (n == "step") return Ease::Step;
  if (n == "in") return Ease::In;
  if (n == "out") return Ease::Out;
  if (n == "inOut") return Ease::InOut;
  if (n == "outBack") return Ease::OutBack;
  return std::nullopt;
}

}  // namespace engine
