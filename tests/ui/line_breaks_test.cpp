// Wrapped lines break at spaces in English and between characters in Japanese, keep closing
// punctuation off a line's start and opening brackets off its end, and break a word only when
// it is wider than the whole line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/line_breaks.h"

using engine::BreakLines;

namespace {

// A monospaced stand-in for a font: one unit an ASCII character, two a Japanese one.
int Units(std::string_view s) {
  int w = 0;
  for (unsigned char c : s) w += c < 0x80 ? 1 : (c & 0xC0) != 0x80 ? 2 : 0;
  return w;
}

}  // namespace

TEST(LineBreaks, EachLineTakesAsMuchAsFitsAtAPlaceWhereALineMayEnd) {
  const struct {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Would you take a moment to rate it?", 20, {"Would you take a", "moment to rate it?"}},
      // Not at the space of the English name: the line goes on into the Japanese after it.
      {"Sweep Guardを楽しんでいますか？", 30, {"Sweep Guardを楽しんでいます", "か？"}},
      // "！" never starts a line, so "す" goes down with it.
      {"お願いします！", 12, {"お願いしま", "す！"}},
      // "「" never ends a line.
      {"あ「いう」", 4, {"あ", "「い", "う」"}},
      // A word wider than the line is broken between its characters.
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ok abcdefghij", 4, {"ok", "abcd", "efgh", "ij"}},
      // The spaces where a line ends are dropped.
      {"aa   bb", 3, {"aa", "bb"}},
      // '\n' always ends a line; an empty line stays.
      {"a\n\nb c", 10, {"a", "", "b c"}},
      {"fits", 10, {"fits"}},
      {"", 10, {""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BreakLines(c.text, c.width, Units), c.lines) << c.text << " in " << c.width;
}

TEST(LineBreaks, EveryLineFitsAndNothingIsLost) {
  const std::string text =
      "Sweep Guardを楽しんでいますか？\nよろしければレビューをお願いします！ Thank you, player.";
  for (int width = 1; width <= 40; ++width) {
    const std::vector<std::string> lines = BreakLines(text, width, Units);
    std::string joined;
    for (const std::string& l : lines) {
      if (Units(l) > width) {  // only a line of one character wider than the line may overflow
        EXPECT_LE(l.size(), 3u) << "\"" << l << "\" in " << width;
      }
      joined += l;
    }
    std::string expected;
    for (char ch : text)
      if (ch != ' ' && ch != '\n') expected += ch;
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected) << "in " << width;
  }
}

TEST(LineBreaks, BytesThatAreNotUtf8AreKeptAndNeverReadPast) {
  // Cut and stray sequences: a label's text comes from files a translator edits.
  const std::string texts[] = {"\xE3\x81", "a\xFF\xFE b", "\xF0\x9F\x98", "\x80\x80\x80 x", "ok \xE3",
                               "\xE3" "AB",
                               // A cut lead byte and an overlong form, both of a tab's bits:
                               // not spaces, so never dropped at a break.
                               "x\xE9y z", "x\xC0\x89y z"};
  for (const std::string& text : texts) {
    for (int width = 1; width <= 4; ++width) {
      std::string joined;
      for (const std::string& l : BreakLines(text, width, Units)) joined += l;
      std::string expected = text;
      std::erase(expected, ' ');
      std::erase(joined, ' ');
      EXPECT_EQ(joined, expected) << "in " << width;
    }
  }
}
