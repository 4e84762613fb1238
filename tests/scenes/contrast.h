#pragma once
// Text contrast measured on the drawn frame: for every label that shows, the contrast (WCAG's
// ratio of relative luminances) of its colour against the pixels that lie under its glyphs.
// The frame is drawn once more with every label hidden and no time passing, so "under" is
// exactly what the player sees behind the letters.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/text_label.h"

namespace scenes_test {

struct TextContrast {
  std::string name, text;
  float ratio = 0.0f;  // the low end (10th percentile) over the glyph's pixels
};

inline float Linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float Luminance(float r, float g, float b) {
  return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}
inline float Contrast(float l1, float l2) {
  return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

inline std::vector<TextContrast> MeasureContrast(engine::Engine& e) {
  struct Glyphs {
    engine::TextLabel* text;
    std::vector<engine::Vec2> points;  // layout pixels under solid glyph pixels
  };
  std::vector<Glyphs> shown;
  e.scene()->ForEachObject([&](engine::SceneObject& o) {
    auto* t = o.Find<engine::TextLabel>();
    if (!t || !t->enabled() || !o.liveInTree() || t->text().empty() || t->color.a < 0.5f) return;
    const engine::Picture* pic = t->Rendered();
    auto* rt = o.Find<engine::UIBox>();
    if (!pic || !rt) return;
    const engine::UIRect glyphs = t->RenderedRect();
    const engine::Vec2 origin = rt->worldRect().min + (glyphs.min - rt->localRect().min);
    Glyphs g{t, {}};
    for (int y = 0; y < pic->height; ++y)
      for (int x = 0; x < pic->width; ++x)
        if (pic->rgba[(size_t(y) * pic->width + x) * 4 + 3] >= 200)
          g.points.push_back(origin + engine::Vec2(x + 0.5f, pic->height - y - 0.5f));
    if (!g.points.empty()) shown.push_back(std::move(g));
  });
  auto* render = e.GetSystem<engine::RenderSystem>();
  if (!render) return {};
  for (auto& g : shown) g.text->color.a = -g.text->color.a;  // hidden, and remembered
  e.Step(0.0f);
  const engine::Picture frame = render->ReadFrame();
  for (auto& g : shown) g.text->color.a = -g.text->color.a;
  e.Step(0.0f);

  std::vector<TextContrast> out;
  const float sx = float(frame.width) / 1080.0f, sy = float(frame.height) / 1920.0f;
  for (const auto& g : shown) {
    const engine::Color c = g.text->color;
    std::vector<float> ratios;
    for (engine::Vec2 p : g.points) {
      const int px = int(p.x * sx), py = int((1920.0f - p.y) * sy);
      if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
      const uint8_t* b = &frame.rgba[(size_t(py) * frame.width + px) * 4];
      const float br = b[0] / 255.0f, bg = b[1] / 255.0f, bb = b[2] / 255.0f;
      // A see-through label shows the background through its letters.
      const float a = std::min(1.0f, c.a);
      ratios.push_back(Contrast(Luminance(c.r * a + br * (1 - a), c.g * a + bg * (1 - a),
                                          c.b * a + bb * (1 - a)),
                                Luminance(br, bg, bb)));
    }
    if (ratios.empty()) continue;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
    out.push_back({g.text->object()->name(), g.text->text(), ratios[ratios.size() / 10]});
  }
  return out;
}

}  // namespace scenes_test
