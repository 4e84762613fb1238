#pragma once
// Easing of the stretch between two keyframes: t in [0, 1] to an eased fraction.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, Step, In, Out, InOut, OutBack };

float ApplyEase(Ease ease, float t);
// "linear", "step", "in", "out", "inOut", "outBack"; nothing for any other name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
