#pragma once
// Where wrapped text breaks its lines, in English and in Japanese. A line may end after a space
// (the space is dropped) and between two characters either of which is Japanese (kana, kanji,
// full-width forms and punctuation), except before a character that must not start a line
// (closing brackets, "、。？！ー", small kana) or after one that must not end it (opening
// brackets). Each line takes as much text as fits; a word wider than the whole line is broken
// between its characters. '\n' always ends a line.
//
//   std::vector<std::string> lines = BreakLines(text, 800, [&](std::string_view s) {
//     return TextWidthInPixels(s);
//   });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines of `utf8` when no line may be wider than `width` as `measure` counts widths.
std::vector<std::string> BreakLines(std::string_view utf8, int width,
                                    const std::function<int(std::string_view)>& measure);

}  // namespace engine
