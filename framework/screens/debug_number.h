#pragma once
// The number format of the debug panel's fields: a decimal whole number in the signed 32-bit
// range, with an optional sign ('+' or '-') right before the digits and blanks (space, tab,
// line breaks) allowed around it. Anything else, an empty field or a value out of range, has
// no value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale {

std::optional<int32_t> ParseDebugNumber(std::string_view text);

}  // namespace Brimvale
