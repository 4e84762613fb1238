#pragma once
// Text quoted from an input file, made safe to print: bytes a terminal would not show as they
// are (control characters, bytes that are not UTF-8) are written as \xNN, so an error line
// about a binary or hostile file prints as one readable line (a newline in it cannot forge a
// second log line, an escape sequence cannot reach the terminal). Whole UTF-8 sequences stay
// as they are: names and texts may be Japanese.
#include <string>
#include <string_view>

namespace engine {

std::string Printable(std::string_view text);

}  // namespace engine
