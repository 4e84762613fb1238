// The framework's pictures, drawn from shapes: stars, coins, the present box, the vibration
// switch, buttons, panels, the arrow and the plain square and fade. White shapes (buttons,
// panels, the plain square) are meant to be tinted by the UI.
#include "framework/art/framework_art.h"
#include "framework/art/paint.h"

namespace art {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOutline{0.35f, 0.2f, 0.1f, 1};

// Paints back to front: the edge star, a smaller one in `fill` that leaves a rim, then a lighter
// highlight shifted up and left. The coordinates are fixed for a 128 x 128 picture; the top tip
// lies at y = 68 - 62 = 6.
void StarShape(Picture& p, Color fill, Color edge) {
  const Vec2 c(64, 68);
  Polygon(p, StarPoints(c, 62, 28), edge);
  Polygon(p, StarPoints(c, 52, 22), fill);
  Polygon(p, StarPoints(c + Vec2(-4, -6), 26, 10), Shade(fill, 0.35f));
}

// Every measure scales with `r`, so one shape serves all coin sizes: at r = 60 the dark rim is 6
// pixels wide and the star's tips reach 25.2 from the centre.
void CoinShape(Picture& p, Vec2 c, float r) {
  Circle(p, c, r, Color{0.8f, 0.5f, 0.05f, 1});
  Circle(p, c, r * 0.9f, Color{1.0f, 0.8f, 0.15f, 1});
  Ring(p, c, r * 0.72f, r * 0.64f, Color{0.9f, 0.62f, 0.08f, 1});
  Polygon(p, StarPoints(c, r * 0.42f, r * 0.2f), Color{1.0f, 0.93f, 0.55f, 1});
  Circle(p, c + Vec2(-r * 0.45f, -r * 0.45f), r * 0.12f, Color{1, 1, 0.9f, 0.8f});
}

// The body spans x 40 to 88, centred on 64, which the mirrored marks of vibe_on rely on.
void Phone(Picture& p, Color body) {
  RoundRect(p, {40, 18}, {88, 110}, 10, body);
  RoundRect(p, {46, 28}, {82, 92}, 4, Color{0.85f, 0.95f, 1.0f, 1});
  Circle(p, {64, 101}, 4, Color{0.85f, 0.95f, 1.0f, 1});
}

}  // namespace

const std::vector<std::string>& FrameworkPicturePaths() {
  // Kept by hand beside the registrations below: a picture added to or removed from one must be
  // changed in the other too.
  static const std::vector<std::string> paths = {
      "Framework/Graphics/star_true",     "Framework/Graphics/star_false",
      "Framework/Graphics/vibe_on",       "Framework/Graphics/vibe_off",
      "Framework/Graphics/roulette_coin", "Framework/Graphics/coin",
      "Framework/Graphics/present",       "Framework/Graphics/button",
      "Framework/Graphics/button_round",  "Framework/Graphics/panel",
      "Framework/Graphics/white",         "Framework/Graphics/fade",
      "Framework/Graphics/arrow"};
  return paths;
}

// Each call only queues its painter, which runs later on a worker or in the load that needs it.
// The painters capture nothing, so they share no state across threads.
void RegisterFrameworkPictures() {
  PaintAhead("Framework/Graphics/star_true", 128, 128, [](Picture& p) {
    StarShape(p, {1.0f, 0.85f, 0.15f, 1}, {0.85f, 0.45f, 0.05f, 1});
  });
  PaintAhead("Framework/Graphics/star_false", 128, 128, [](Picture& p) {
    StarShape(p, {0.72f, 0.72f, 0.78f, 1}, {0.45f, 0.45f, 0.52f, 1});
  });

  PaintAhead("Framework/Graphics/vibe_on", 128, 128, [](Picture& on) {
    Phone(on, {0.2f, 0.7f, 0.4f, 1});
    // `s` mirrors the marks about x = 64: the inner pair starts at x 30 and 98, 10 pixels clear of
    // the phone's sides.
    for (float s : {-1.0f, 1.0f}) {
      Line(on, {64 + s * 34, 44}, {64 + s * 40, 56}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 40, 56}, {64 + s * 34, 68}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 48, 40}, {64 + s * 56, 56}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 56, 56}, {64 + s * 48, 72}, 5, {0.2f, 0.7f, 0.4f, 1});
    }
  });
  PaintAhead("Framework/Graphics/vibe_off", 128, 128, [](Picture& off) {
    Phone(off, {0.55f, 0.55f, 0.6f, 1});
    // Drawn last so that the slash crosses over the phone.
    Line(off, {24, 108}, {104, 20}, 10, {0.9f, 0.2f, 0.2f, 1});
  });

  PaintAhead("Framework/Graphics/roulette_coin", 128, 128, [](Picture& rc) {  // a small stack
    CoinShape(rc, {48, 78}, 36);
    CoinShape(rc, {82, 82}, 32);
    // The front coin comes last and covers parts of the other two.
    CoinShape(rc, {64, 52}, 40);
  });
  PaintAhead("Framework/Graphics/coin", 128, 128, [](Picture& p) { CoinShape(p, {64, 64}, 60); });

  PaintAhead("Framework/Graphics/present", 128, 128, [](Picture& gift) {
    RoundRect(gift, {14, 52}, {114, 122}, 8, {0.92f, 0.25f, 0.35f, 1});
    RoundRect(gift, {8, 38}, {120, 60}, 6, {0.98f, 0.35f, 0.45f, 1});
    // The ribbon follows the box and lid because it must cover both.
    RoundRect(gift, {56, 38}, {72, 122}, 2, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {48, 28}, 14, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {80, 28}, 14, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {64, 36}, 8, {1.0f, 0.75f, 0.1f, 1});
  });

  // Tintable shapes with nine-slice borders.
  PaintAhead("Framework/Graphics/button", 96, 96, [](Picture& button) {
    // The face painted next ends at y 88, so 8 pixels of this lip stay visible below it.
    RoundRect(button, {0, 6}, {96, 96}, 28, Color{0.7f, 0.7f, 0.7f, 1});  // a darker lip
    RoundRect(button, {0, 0}, {96, 88}, 28, kWhite);
    RoundRect(button, {10, 8}, {86, 30}, 12, Color{1, 1, 1, 0.5f});
    button.border = 32;
  });
  PaintAhead("Framework/Graphics/button_round", 128, 128, [](Picture& round) {
    // Equal circles 6 pixels apart: the lower one shows only as a crescent under the face.
    Circle(round, {64, 68}, 60, Color{0.7f, 0.7f, 0.7f, 1});
    Circle(round, {64, 62}, 60, kWhite);
  });
  PaintAhead("Framework/Graphics/panel", 96, 96, [](Picture& panel) {
    RoundRect(panel, {0, 0}, {96, 96}, 30, Color{0.85f, 0.85f, 0.85f, 1});
    RoundRect(panel, {5, 5}, {91, 91}, 26, kWhite);
    // Wider than both corner curves, which end at 30 for the rim and 5 + 26 = 31 for the face, so
    // stretching the middle leaves them undistorted.
    panel.border = 34;
  });
  PaintAhead("Framework/Graphics/white", 4, 4,
        [](Picture& white) { RoundRect(white, {0, 0}, {4, 4}, 0, kWhite); });
  // White, clear at the top and opaque at the bottom, eased: the soft edge of a shade.
  PaintAhead("Framework/Graphics/fade", 4, 64, [](Picture& fade) {
    for (int y = 0; y < fade.height; ++y) {
      // Sampled at the row's centre, so t runs from about 0.008 to 0.992.
      const float t = (float(y) + 0.5f) / float(fade.height);
      for (int x = 0; x < fade.width; ++x) fade.Set(x, y, Color{1, 1, 1, t * t * (3 - 2 * t)});
    }
  });

  PaintAhead("Framework/Graphics/arrow", 128, 128, [](Picture& arrow) {  // points right
    // The larger arrow goes first; the white one inside it leaves the rim.
    Polygon(arrow, {{10, 46}, {70, 46}, {70, 16}, {120, 64}, {70, 112}, {70, 82}, {10, 82}},
            kOutline);
    Polygon(arrow, {{18, 53}, {77, 53}, {77, 33}, {110, 64}, {77, 95}, {77, 75}, {18, 75}},
            kWhite);
  });
}

}  // namespace art
