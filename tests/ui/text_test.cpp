// Labels keep UTF-8 text without any font; with the Japanese font installed they render it.
#include "engine/ui/text_label.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/font_library.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Checks labels at two levels: the text they store, which needs no font, and the pictures drawn
// from it. Inked counts the pixels whose alpha, every fourth byte from index 3, is above 64, so
// faint edge pixels do not pass for drawing. The rendering tests share a fixture that skips them
// when the font is absent. They go from single labels, through shared pictures, alignment and
// wrapping, to direct FontLibrary calls for line spacing and for drawing at many sizes.
int Inked(const Picture& p) {
  int n = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] > 64) ++n;
  return n;
}

TEST_F(UITest, TextRoundTripsUtf8WithoutAnyRendering) {
  SceneObject* o = CreateUIElement(*scene, "TxtMsg", canvas, {0, 0}, {600, 100});
  auto* t = o->Attach<TextLabel>();
  for (const char* s : {"日本語", "英語", "×12", "★5", "FW : 1.2.0", ""}) {
    t->SetText(s);
    EXPECT_EQ(t->text(), s);
  }
}

// Skipping in SetUp keeps the test body from running, so the bodies can use the font without
// asking again.
class TextRender : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (!FontLibrary::Available())
      GTEST_SKIP() << "no Japanese font (install fonts-vlgothic): rendering not checked";
  }
};

TEST_F(TextRender, JapaneseAndSymbolsRenderToInkedPictures) {
  SceneObject* o = CreateUIElement(*scene, "Label", canvas, {0, 0}, {800, 120});
  auto* t = o->Attach<TextLabel>("日本語", 48);
  const Picture* jp = t->Rendered();
  ASSERT_NE(jp, nullptr);
  EXPECT_GT(Inked(*jp), 200);
  EXPECT_GE(jp->height, 40);
  // Three wide glyphs are wider than one.
  t->SetText("日");
  ASSERT_NE(t->Rendered(), nullptr);
  EXPECT_GT(jp->width, t->Rendered()->width * 2);
  for (const char* s : {"×", "★"}) {
    t->SetText(s);
    ASSERT_NE(t->Rendered(), nullptr) << s;
    EXPECT_GT(Inked(*t->Rendered()), 20) << s;
  }
}

TEST_F(TextRender, SameContentSharesOnePictureAndAlignmentPlacesIt) {
  SceneObject* a = CreateUIElement(*scene, "A", canvas, {0, 0}, {800, 200});
  SceneObject* b = CreateUIElement(*scene, "B", canvas, {0, 300}, {800, 200});
  auto* ta = a->Attach<TextLabel>("x5", 60);
  auto* tb = b->Attach<TextLabel>("x5", 60);
  // Compares addresses: equal text and size must yield one and the same Picture, not two equal
  // ones.
  EXPECT_EQ(ta->Rendered(), tb->Rendered());
  ta->alignment = TextAlign::TopLeft;
  const UIRect r = ta->RenderedRect();
  // The rectangle is relative to the element's centre with y up: 800 x 200 runs from -400 to 400
  // and from -100 to 100. B's offset of 300 does not show in its rectangle either.
  EXPECT_EQ(r.min.x, -400);
  EXPECT_EQ(r.max.y, 100);
  tb->alignment = TextAlign::BottomRight;
  const UIRect q = tb->RenderedRect();
  EXPECT_EQ(q.max.x, 400);
  EXPECT_EQ(q.min.y, -100);
}

TEST_F(TextRender, WrapsAtTheElementWidth) {
  SceneObject* o = CreateUIElement(*scene, "Msg", canvas, {0, 0}, {300, 400});
  auto* t = o->Attach<TextLabel>("Slide and release! Slide and release!", 40);
  ASSERT_NE(t->Rendered(), nullptr);
  EXPECT_LE(t->Rendered()->width, 300);
  EXPECT_GT(t->Rendered()->height, 80);  // more than one line
  // Setting the field is enough: the next Rendered call must notice it without a SetText.
  t->wrap = false;
  EXPECT_GT(t->Rendered()->width, 300);
}

TEST_F(TextRender, LinesStandApartAndEachKeepsTheAlignment) {
  const auto one = FontLibrary::Render("W", 40, 0, TextHAlign::Left);
  ASSERT_NE(one, nullptr);
  // The first ink from the left and from the right in the rows of the first line.
  auto firstLineInk = [&](const Picture& p) {
    int left = p.width, right = -1;
    // Only as many rows as a lone W is high are scanned, so the eight W's of the second line stay
    // out. left and right start beyond the opposite edges, so the first inked pixel replaces both.
    for (int y = 0; y < one->height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] > 64) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return std::pair{left, right};
  };
  for (TextHAlign align : {TextHAlign::Left, TextHAlign::Center, TextHAlign::Right}) {
    const auto two = FontLibrary::Render("W\nWWWWWWWW", 40, 0, align);
    ASSERT_NE(two, nullptr);
    // Multiplying first keeps the tenth in whole numbers: a height of 40 asks for at least 84,
    // where 21 / 10 alone would give 2 and ask for 80.
    EXPECT_GE(two->height, one->height * 21 / 10) << "the lines would touch";
    const auto [left, right] = firstLineInk(*two);
    const int middle = (left + right) / 2;
    // One W is about an eighth of the picture's width, the second line having eight, so it fits
    // inside the outer quarter on either side.
    switch (align) {
      case TextHAlign::Left: EXPECT_LT(right, two->width / 4); break;
      case TextHAlign::Center: EXPECT_NEAR(middle, two->width / 2, 3); break;
      case TextHAlign::Right: EXPECT_GT(left, two->width * 3 / 4); break;
    }
  }
}

// One font serves every size: a text drawn after others of other sizes has the very pixels,
// measure and line height it has when the font is opened at its own size.
TEST_F(TextRender, EverySizeDrawsAsTheFontOpenedAtThatSize) {
  struct Case {
    const char* text;
    int size, wrap;
  };
  const Case cases[] = {{"×12", 48, 0},         {"日本語 ok", 32, 0}, {"★5", 96, 0},
                        {"Slide and release! Slide and release!", 40, 300},
                        {"x5", 24, 0},          {"×12", 48, 0},      {"日本語 ok", 33, 0}};
  struct Drawn {
    std::shared_ptr<Picture> picture;
    Vec2 measure;
    float lineHeight;
  };
  auto draw = [](const Case& k) {
    return Drawn{FontLibrary::Render(k.text, k.size, k.wrap, TextHAlign::Center),
                 FontLibrary::Measure(k.text, k.size), FontLibrary::LineHeight(k.size)};
  };
  // The pictures are held by shared_ptr, so clearing the cache for the next case leaves those
  // already drawn intact.
  std::vector<Drawn> inTurn;
  for (const Case& k : cases) {
    FontLibrary::ClearCache();  // drawn again, not taken from the cache
    inTurn.push_back(draw(k));
  }
  const std::filesystem::path font = FontLibrary::FontPath();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].text << " at " << cases[i].size);
    FontLibrary::SetFontPath(font);  // closes the font: the next text opens it at its size
    const Drawn alone = draw(cases[i]);
    ASSERT_NE(alone.picture, nullptr);
    ASSERT_NE(inTurn[i].picture, nullptr);
    EXPECT_EQ(inTurn[i].picture->width, alone.picture->width);
    EXPECT_EQ(inTurn[i].picture->height, alone.picture->height);
    EXPECT_TRUE(inTurn[i].picture->rgba == alone.picture->rgba) << "the pixels differ";
    EXPECT_EQ(inTurn[i].measure, alone.measure);
    EXPECT_EQ(inTurn[i].lineHeight, alone.lineHeight);
  }
}

}  // namespace
