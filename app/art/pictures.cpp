// Sweep Guard's own pictures (the framework's are in framework/art): the hint's hand, the dirt
// counter's icon and the five skin icons.
#include "app/art/art_kit.h"
#include "framework/art/framework_art.h"
#include "framework/art/paint.h"
#include "engine/core/asset_store.h"

#include <functional>

namespace art {
namespace {

constexpr Color kOutline{0.35f, 0.2f, 0.1f, 1};

// A skin icon: a round-cornered card in the skin's colour with the cleaner's head and
// shoulders, and a badge shape of its own so the five differ beyond colour.
void SkinIcon(Picture* p, int n, Color cloth) {
  RoundRect(*p, {2, 2}, {126, 126}, 22, Shade(cloth, 0.55f));
  RoundRect(*p, {2, 2}, {126, 126}, 22, Color{1, 1, 1, 0.0f});
  RoundRect(*p, {26, 82}, {102, 130}, 26, cloth);                  // shoulders
  // Later shapes cover earlier ones, so the order builds the figure: the face (y = 28 to 88)
  // overlaps the shoulders, then the cap hides its top down to y = 44, and the brim sticks out 8
  // pixels to the right of the cap.
  Circle(*p, {64, 58}, 30, Color{1.0f, 0.84f, 0.7f, 1});           // face
  RoundRect(*p, {32, 22}, {96, 44}, 10, cloth);                    // cap
  RoundRect(*p, {56, 38}, {104, 46}, 4, Shade(cloth, -0.2f));      // brim
  Circle(*p, {53, 60}, 4, Color{0.08f, 0.08f, 0.12f, 1});
  Circle(*p, {75, 60}, 4, Color{0.08f, 0.08f, 0.12f, 1});
  Line(*p, {56, 72}, {72, 72}, 3, Color{0.6f, 0.3f, 0.25f, 1});
  const Color badge{1, 1, 1, 0.95f};
  // The badge is centred on the shoulders, where near-white stands out against the cloth colour.
  const Vec2 b(64, 104);
  switch (n) {
    case 1: Circle(*p, b, 8, badge); break;
    case 2: Polygon(*p, {{b.x, b.y - 10}, {b.x + 10, b.y}, {b.x, b.y + 10}, {b.x - 10, b.y}}, badge); break;
    case 3: Polygon(*p, StarPoints(b, 12, 5), badge); break;
    case 4: Polygon(*p, {{b.x - 12, b.y + 8}, {b.x - 12, b.y - 6}, {b.x - 6, b.y}, {b.x, b.y - 10},
                         {b.x + 6, b.y}, {b.x + 12, b.y - 6}, {b.x + 12, b.y + 8}}, badge); break;
    // Taken by n = 5. The two circles reach 11 pixels to either side of the centre (5 + 6), the
    // same as the triangle's top edge, so the outline runs on without a step.
    default:  // a heart
      Circle(*p, b + Vec2(-5, -3), 6, badge);
      Circle(*p, b + Vec2(5, -3), 6, badge);
      Polygon(*p, {{b.x - 11, b.y - 1}, {b.x + 11, b.y - 1}, {b.x, b.y + 11}}, badge);
  }
}

}  // namespace

const std::vector<std::string>& PicturePaths() {
  static const std::vector<std::string> paths = {
      "Framework/Graphics/hand", "Framework/Graphics/dirt", "Icon/Player_1", "Icon/Player_2",
      "Icon/Player_3",           "Icon/Player_4",           "Icon/Player_5"};
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v = FrameworkPicturePaths();
    v.insert(v.end(), paths.begin(), paths.end());
    return v;
  }();
  return all;
}

void RegisterPictures() {
  RegisterFrameworkPictures();
  PaintAhead("Framework/Graphics/hand", 128, 128, [](Picture& hand) {  // a pointing finger for hints
    RoundRect(hand, {50, 6}, {74, 70}, 12, kOutline);
    RoundRect(hand, {30, 52}, {104, 122}, 24, kOutline);
    RoundRect(hand, {54, 10}, {70, 70}, 8, {1.0f, 0.88f, 0.75f, 1});
    RoundRect(hand, {34, 56}, {100, 118}, 20, {1.0f, 0.88f, 0.75f, 1});
  });
  PaintAhead("Framework/Graphics/dirt", 128, 128, [](Picture& dirt) {  // the dirt counter's icon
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
    PaintAhead("Icon/Player_" + std::to_string(i + 1), 128, 128,
          [n = i + 1, c = cloth[i]](Picture& p) { SkinIcon(&p, n, c); });
}

}  // namespace art
