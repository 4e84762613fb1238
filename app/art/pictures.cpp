// Pictures drawn from shapes: stars, coins, the present box, skin icons, buttons and panels.
// White shapes (buttons, panels, the plain square) are meant to be tinted by the UI.
#include "app/art/art_kit.h"
#include "app/art/made_ahead.h"
#include "app/art/paint.h"
#include "engine/core/asset_store.h"

#include <functional>

namespace art {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kOutline{0.35f, 0.2f, 0.1f, 1};

// A picture painted by the art kit's workers from registration on (made_ahead.h), so the first
// screen does not wait for its painting.
void Paint(const std::string& path, int w, int h, std::function<void(Picture&)> paint) {
  RegisterMadeAhead<Picture>(path, [path, w, h, paint = std::move(paint)] {
    auto p = std::make_shared<Picture>(w, h);
    p->name = path;
    paint(*p);
    return p;
  });
}

void StarShape(Picture& p, Color fill, Color edge) {
  const Vec2 c(64, 68);
  Polygon(p, StarPoints(c, 62, 28), edge);
  Polygon(p, StarPoints(c, 52, 22), fill);
  Polygon(p, StarPoints(c + Vec2(-4, -6), 26, 10), Shade(fill, 0.35f));
}

void CoinShape(Picture& p, Vec2 c, float r) {
  Circle(p, c, r, Color{0.8f, 0.5f, 0.05f, 1});
  Circle(p, c, r * 0.9f, Color{1.0f, 0.8f, 0.15f, 1});
  Ring(p, c, r * 0.72f, r * 0.64f, Color{0.9f, 0.62f, 0.08f, 1});
  Polygon(p, StarPoints(c, r * 0.42f, r * 0.2f), Color{1.0f, 0.93f, 0.55f, 1});
  Circle(p, c + Vec2(-r * 0.45f, -r * 0.45f), r * 0.12f, Color{1, 1, 0.9f, 0.8f});
}

void Phone(Picture& p, Color body) {
  RoundRect(p, {40, 18}, {88, 110}, 10, body);
  RoundRect(p, {46, 28}, {82, 92}, 4, Color{0.85f, 0.95f, 1.0f, 1});
  Circle(p, {64, 101}, 4, Color{0.85f, 0.95f, 1.0f, 1});
}

// A skin icon: a round-cornered card in the skin's colour with the cleaner's head and
// shoulders, and a badge shape of its own so the five differ beyond colour.
void SkinIcon(Picture* p, int n, Color cloth) {
  RoundRect(*p, {2, 2}, {126, 126}, 22, Shade(cloth, 0.55f));
  RoundRect(*p, {2, 2}, {126, 126}, 22, Color{1, 1, 1, 0.0f});
  RoundRect(*p, {26, 82}, {102, 130}, 26, cloth);                  // shoulders
  Circle(*p, {64, 58}, 30, Color{1.0f, 0.84f, 0.7f, 1});           // face
  RoundRect(*p, {32, 22}, {96, 44}, 10, cloth);                    // cap
  RoundRect(*p, {56, 38}, {104, 46}, 4, Shade(cloth, -0.2f));      // brim
  Circle(*p, {53, 60}, 4, Color{0.08f, 0.08f, 0.12f, 1});
  Circle(*p, {75, 60}, 4, Color{0.08f, 0.08f, 0.12f, 1});
  Line(*p, {56, 72}, {72, 72}, 3, Color{0.6f, 0.3f, 0.25f, 1});
  const Color badge{1, 1, 1, 0.95f};
  const Vec2 b(64, 104);
  switch (n) {
    case 1: Circle(*p, b, 8, badge); break;
    case 2: Polygon(*p, {{b.x, b.y - 10}, {b.x + 10, b.y}, {b.x, b.y + 10}, {b.x - 10, b.y}}, badge); break;
    case 3: Polygon(*p, StarPoints(b, 12, 5), badge); break;
    case 4: Polygon(*p, {{b.x - 12, b.y + 8}, {b.x - 12, b.y - 6}, {b.x - 6, b.y}, {b.x, b.y - 10},
                         {b.x + 6, b.y}, {b.x + 12, b.y - 6}, {b.x + 12, b.y + 8}}, badge); break;
    default:  // a heart
      Circle(*p, b + Vec2(-5, -3), 6, badge);
      Circle(*p, b + Vec2(5, -3), 6, badge);
      Polygon(*p, {{b.x - 11, b.y - 1}, {b.x + 11, b.y - 1}, {b.x, b.y + 11}}, badge);
  }
}

}  // namespace

const std::vector<std::string>& PicturePaths() {
  static const std::vector<std::string> paths = {
      "Framework/Graphics/star_true",     "Framework/Graphics/star_false",
      "Framework/Graphics/vibe_on",       "Framework/Graphics/vibe_off",
      "Framework/Graphics/roulette_coin", "Framework/Graphics/coin",
      "Framework/Graphics/present",       "Framework/Graphics/button",
      "Framework/Graphics/button_round",  "Framework/Graphics/panel",
      "Framework/Graphics/white",         "Framework/Graphics/fade",
      "Framework/Graphics/arrow",
      "Framework/Graphics/hand",          "Framework/Graphics/dirt",
      "Icon/Player_1",                    "Icon/Player_2",
      "Icon/Player_3",                    "Icon/Player_4",
      "Icon/Player_5"};
  return paths;
}

void RegisterPictures() {
  Paint("Framework/Graphics/star_true", 128, 128, [](Picture& p) {
    StarShape(p, {1.0f, 0.85f, 0.15f, 1}, {0.85f, 0.45f, 0.05f, 1});
  });
  Paint("Framework/Graphics/star_false", 128, 128, [](Picture& p) {
    StarShape(p, {0.72f, 0.72f, 0.78f, 1}, {0.45f, 0.45f, 0.52f, 1});
  });

  Paint("Framework/Graphics/vibe_on", 128, 128, [](Picture& on) {
    Phone(on, {0.2f, 0.7f, 0.4f, 1});
    for (float s : {-1.0f, 1.0f}) {
      Line(on, {64 + s * 34, 44}, {64 + s * 40, 56}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 40, 56}, {64 + s * 34, 68}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 48, 40}, {64 + s * 56, 56}, 5, {0.2f, 0.7f, 0.4f, 1});
      Line(on, {64 + s * 56, 56}, {64 + s * 48, 72}, 5, {0.2f, 0.7f, 0.4f, 1});
    }
  });
  Paint("Framework/Graphics/vibe_off", 128, 128, [](Picture& off) {
    Phone(off, {0.55f, 0.55f, 0.6f, 1});
    Line(off, {24, 108}, {104, 20}, 10, {0.9f, 0.2f, 0.2f, 1});
  });

  Paint("Framework/Graphics/roulette_coin", 128, 128, [](Picture& rc) {  // a small stack
    CoinShape(rc, {48, 78}, 36);
    CoinShape(rc, {82, 82}, 32);
    CoinShape(rc, {64, 52}, 40);
  });
  Paint("Framework/Graphics/coin", 128, 128, [](Picture& p) { CoinShape(p, {64, 64}, 60); });

  Paint("Framework/Graphics/present", 128, 128, [](Picture& gift) {
    RoundRect(gift, {14, 52}, {114, 122}, 8, {0.92f, 0.25f, 0.35f, 1});
    RoundRect(gift, {8, 38}, {120, 60}, 6, {0.98f, 0.35f, 0.45f, 1});
    RoundRect(gift, {56, 38}, {72, 122}, 2, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {48, 28}, 14, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {80, 28}, 14, {1.0f, 0.85f, 0.2f, 1});
    Circle(gift, {64, 36}, 8, {1.0f, 0.75f, 0.1f, 1});
  });

  // Tintable shapes with nine-slice borders.
  Paint("Framework/Graphics/button", 96, 96, [](Picture& button) {
    RoundRect(button, {0, 6}, {96, 96}, 28, Color{0.7f, 0.7f, 0.7f, 1});  // a darker lip
    RoundRect(button, {0, 0}, {96, 88}, 28, kWhite);
    RoundRect(button, {10, 8}, {86, 30}, 12, Color{1, 1, 1, 0.5f});
    button.border = 32;
  });
  Paint("Framework/Graphics/button_round", 128, 128, [](Picture& round) {
    Circle(round, {64, 68}, 60, Color{0.7f, 0.7f, 0.7f, 1});
    Circle(round, {64, 62}, 60, kWhite);
  });
  Paint("Framework/Graphics/panel", 96, 96, [](Picture& panel) {
    RoundRect(panel, {0, 0}, {96, 96}, 30, Color{0.85f, 0.85f, 0.85f, 1});
    RoundRect(panel, {5, 5}, {91, 91}, 26, kWhite);
    panel.border = 34;
  });
  Paint("Framework/Graphics/white", 4, 4,
        [](Picture& white) { RoundRect(white, {0, 0}, {4, 4}, 0, kWhite); });
  // White, clear at the top and opaque at the bottom, eased: the soft edge of a shade.
  Paint("Framework/Graphics/fade", 4, 64, [](Picture& fade) {
    for (int y = 0; y < fade.height; ++y) {
      const float t = (float(y) + 0.5f) / float(fade.height);
      for (int x = 0; x < fade.width; ++x) fade.Set(x, y, Color{1, 1, 1, t * t * (3 - 2 * t)});
    }
  });

  Paint("Framework/Graphics/arrow", 128, 128, [](Picture& arrow) {  // points right
    Polygon(arrow, {{10, 46}, {70, 46}, {70, 16}, {120, 64}, {70, 112}, {70, 82}, {10, 82}},
            kOutline);
    Polygon(arrow, {{18, 53}, {77, 53}, {77, 33}, {110, 64}, {77, 95}, {77, 75}, {18, 75}},
            kWhite);
  });
  Paint("Framework/Graphics/hand", 128, 128, [](Picture& hand) {  // a pointing finger for hints
    RoundRect(hand, {50, 6}, {74, 70}, 12, kOutline);
    RoundRect(hand, {30, 52}, {104, 122}, 24, kOutline);
    RoundRect(hand, {54, 10}, {70, 70}, 8, {1.0f, 0.88f, 0.75f, 1});
    RoundRect(hand, {34, 56}, {100, 118}, 20, {1.0f, 0.88f, 0.75f, 1});
  });
  Paint("Framework/Graphics/dirt", 128, 128, [](Picture& dirt) {  // the dirt counter's icon
    Circle(dirt, {64, 70}, 44, {0.5f, 0.34f, 0.16f, 1});
    Circle(dirt, {38, 46}, 20, {0.5f, 0.34f, 0.16f, 1});
    Circle(dirt, {90, 52}, 16, {0.42f, 0.28f, 0.13f, 1});
    Circle(dirt, {52, 64}, 7, {0.1f, 0.1f, 0.12f, 1});
    Circle(dirt, {76, 64}, 7, {0.1f, 0.1f, 0.12f, 1});
  });

  const Color cloth[5] = {{0.25f, 0.55f, 0.98f, 1}, {0.98f, 0.35f, 0.45f, 1},
                          {0.3f, 0.82f, 0.38f, 1},  {0.62f, 0.4f, 0.92f, 1},
                          {1.0f, 0.68f, 0.12f, 1}};
  for (int i = 0; i < 5; ++i)
    Paint("Icon/Player_" + std::to_string(i + 1), 128, 128,
          [n = i + 1, c = cloth[i]](Picture& p) { SkinIcon(&p, n, c); });
}

}  // namespace art
