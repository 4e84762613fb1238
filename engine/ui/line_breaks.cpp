#include "engine/ui/line_breaks.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// One character: where it starts in the text and its code point.
struct Char {
  size_t at;
  size_t size;
  char32_t code;
};

std::vector<Char> Decode(std::string_view s) {
  std::vector<Char> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A cut sequence ends at the first byte that does not continue it.
    size_t size = 1;
    while (size < n && i + size < s.size() &&
           (static_cast<unsigned char>(s[i + size]) & 0xC0) == 0x80)
      ++size;
    char32_t code = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < size; ++k)
      code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // A stray, cut or overlong sequence is no character: never a space to break at and drop.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (size < n || (n == 1 && b >= 0x80) || code < kLeast[n]) code = 0xFFFD;
    out.push_back({i, size, code});
    i += size;
  }
  return out;
}

bool Japanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||  // punctuation, hiragana, katakana
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // kanji
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||  // compatibility, full width
         (c >= 0x31F0 && c <= 0x31FF);
}

bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kChars =
      U"、。，．・：；？！ー〜～）］｝」』】〕〉》〙〗ゝゞヽヾ々…‥"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
      U",.:;?!)]}%";
  return kChars.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kChars = U"（［｛「『【〔〈《〘〖([{";
  return kChars.find(c) != std::u32string_view::npos;
}

bool Space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Whether a line may end between chars[i - 1] and chars[i].
bool BreakBefore(const std::vector<Char>& chars, size_t i) {
  const char32_t before = chars[i - 1].code, after = chars[i].code;
  if (NoLineStart(after) || NoLineEnd(before)) return false;
  if (Space(before)) return !Space(after);
  return Japanese(before) || Japanese(after);
}

// One paragraph (no '\n') into lines.
void BreakParagraph(std::string_view text, int width,
                    const std::function<int(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
  const std::vector<Char> chars = Decode(text);
  auto offset = [&](size_t i) { return i < chars.size() ? chars[i].at : text.size(); };
  size_t start = 0;  // the first character of the line being filled
  // The line from `start` up to character `end`, without the spaces it ends in.
  auto lineText = [&](size_t end) {
    size_t last = end;
    while (last > start && Space(chars[last - 1].code)) --last;
    return text.substr(offset(start), offset(last) - offset(start));
  };
  while (start < chars.size()) {
    if (measure(lineText(chars.size())) <= width) {
      lines.emplace_back(lineText(chars.size()));
      return;
    }
    // The last break that fits; else the most characters that fit (at least one).
    size_t best = 0, fitting = start + 1;
    for (size_t i = start + 1; i < chars.size(); ++i) {
      if (measure(lineText(i)) > width) break;
      fitting = i;
      if (BreakBefore(chars, i)) best = i;
    }
    const size_t end = best > start ? best : fitting;
    lines.emplace_back(lineText(end));
    start = end;
    while (start < chars.size() && Space(chars[start].code)) ++start;
  }
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view utf8, int width,
                                    const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    const size_t nl = utf8.find('\n', from);
    const std::string_view paragraph =
        utf8.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
    if (paragraph.empty())
      lines.emplace_back();
    else
      BreakParagraph(paragraph, width, measure, lines);
    if (nl == std::string_view::npos) return lines;
    from = nl + 1;
  }
}

}  // namespace engine
