// Gem Drop's pictures, drawn from shapes over the framework's art: five gems (the items) with
// their collection icons, and the basket.
#include <string>

#include "framework/art/paint.h"
#include "gem_drop_app.h"

namespace gemdrop {
namespace {

using art::Color;
using art::Vec2;

// A cut gem: a crown over a pointed pavilion, with a shine; `cut` picks one of five outlines.
void Gem(engine::Picture& p, Vec2 c, float r, Color body, int cut) {
  const int sides = 4 + cut;  // four to eight facets across
  std::vector<Vec2> outline;
  for (int k = 0; k <= sides; ++k) {
    const float x = c.x - r + 2 * r * float(k) / float(sides);
    outline.push_back({x, c.y - r * (k % 2 ? 0.55f : 0.45f)});
  }
  outline.push_back({c.x, c.y + r});
  art::Polygon(p, outline, art::Shade(body, -0.35f));
  for (auto& v : outline) v = c + (v - c) * 0.84f;
  art::Polygon(p, outline, body);
  art::Polygon(p, {{c.x - r * 0.5f, c.y - r * 0.38f}, {c.x - r * 0.1f, c.y - r * 0.38f},
                   {c.x - r * 0.3f, c.y + r * 0.2f}},
               art::Shade(body, 0.55f));
}

}  // namespace

void RegisterGemArt() {
  const Color colours[5] = {{0.2f, 0.8f, 0.95f, 1}, {0.95f, 0.25f, 0.4f, 1},
                            {0.35f, 0.9f, 0.4f, 1},  {0.7f, 0.45f, 0.98f, 1},
                            {1.0f, 0.75f, 0.15f, 1}};
  for (int i = 0; i < 5; ++i) {
    const Color c = colours[i];
    art::PaintAhead("Gem/Gem" + std::to_string(i + 1), 128, 128,
                    [c, i](engine::Picture& p) { Gem(p, {64, 64}, 58, c, i); });
    art::PaintAhead("Icon/Gem_" + std::to_string(i + 1), 128, 128, [c, i](engine::Picture& p) {
      art::RoundRect(p, {2, 2}, {126, 126}, 22, art::Shade(c, 0.6f));
      Gem(p, {64, 66}, 46, c, i);
    });
  }
  art::PaintAhead("GemDrop/Graphics/basket", 200, 120, [](engine::Picture& p) {
    const Color wood{0.62f, 0.38f, 0.16f, 1};
    art::Polygon(p, {{10, 20}, {190, 20}, {165, 116}, {35, 116}}, wood);
    for (int k = 0; k < 4; ++k)
      art::Line(p, {30.0f + k * 4, 44.0f + k * 20}, {170.0f - k * 4, 44.0f + k * 20}, 5,
                art::Shade(wood, -0.3f));
    art::RoundRect(p, {2, 8}, {198, 30}, 10, art::Shade(wood, 0.25f));
  });
}

}  // namespace gemdrop
