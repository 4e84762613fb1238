#pragma once
// The game's palette on the canvas, for the screens and for what a stage shows over its room (the
// dirt chip, the hint, a stage file's error). Every caption reaches 4.5:1 against its backing
// (white on the deep colours, ink on the light ones), and the HUD's pills are dark enough for
// white over any floor.
#include "engine/core/math.h"

namespace kit {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kInk{0.22f, 0.2f, 0.3f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr engine::Color kGreen{0.07f, 0.44f, 0.2f, 1.0f};
inline constexpr engine::Color kBlue{0.1f, 0.38f, 0.78f, 1.0f};
inline constexpr engine::Color kOrange{1.0f, 0.6f, 0.2f, 1.0f};
inline constexpr engine::Color kPink{0.78f, 0.18f, 0.44f, 1.0f};
inline constexpr engine::Color kPurple{0.45f, 0.3f, 0.8f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr engine::Color kGrey{0.4f, 0.42f, 0.48f, 1.0f};
inline constexpr engine::Color kShade{0.1f, 0.08f, 0.2f, 0.55f};
inline constexpr engine::Color kPill{0.12f, 0.1f, 0.25f, 0.88f};

// The caption colour that reads best on `backing`: white or ink.
engine::Color CaptionOn(engine::Color backing);

}  // namespace kit
