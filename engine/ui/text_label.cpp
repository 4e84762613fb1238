/*
 * Renders a label's text into a picture and draws it as two triangles placed by the alignment.
 * Draw, Rendered and RenderedRect all get the picture through Refresh, which compares the current
 * settings with those last rendered. Setters can therefore just store their values.
 */
#include "engine/ui/text_label.h"

#include <cmath>

#include "engine/ui/ui_box.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

// TextAlign counts row by row from the top left: BottomLeft is 6, so its column is 6 % 3 = 0 and
// its row 6 / 3 = 2.
int Column(TextAlign a) {
  return static_cast<int>(a) % 3;
}
int Row(TextAlign a) {
  return static_cast<int>(a) / 3;
}

}  // namespace

void TextLabel::Refresh() {
  UIBox* rt = rect();
  const int wrapWidth = wrap && rt ? std::max(1, int(std::floor(rt->size().x))) : 0;
  const TextHAlign h = Column(alignment) == 0   ? TextHAlign::Left
                       : Column(alignment) == 1 ? TextHAlign::Center
                                                : TextHAlign::Right;
  const Rendering now{fontSize, wrapWidth, h};
  // Text that got no picture is tried again on the next call; empty text is not.
  if (rendered_ && *rendered_ == now && renderedText_ == text_ && (picture_ || text_.empty()))
    return;
  rendered_ = now;
  renderedText_ = text_;
  picture_ = FontLibrary::Render(text_, fontSize, wrapWidth, h);
}

const Picture* TextLabel::Rendered() {
  Refresh();
  return picture_.get();
}

UIRect TextLabel::RenderedRect() {
  Refresh();
  UIBox* rt = rect();
  if (!picture_ || !rt) return UIRect{};
  const UIRect r = rt->localRect();
  const Vec2 s(picture_->width, picture_->height);
  Vec2 mn;
  const int c = Column(alignment), row = Row(alignment);
  mn.x = c == 0 ? r.min.x : c == 1 ? r.center().x - s.x * 0.5f : r.max.x - s.x;
  // Element space has y up, so the top row hangs down from r.max.y.
  mn.y = row == 0 ? r.max.y - s.y : row == 1 ? r.center().y - s.y * 0.5f : r.min.y;
  // Whole pixels keep glyphs crisp at the reference size.
  mn = glm::floor(mn + 0.5f);
  return UIRect{mn, mn + s};
}

void TextLabel::Draw(UIPainter& painter) {
  if (text_.empty() || color.a <= 0.0f) return;
  const UIRect r = RenderedRect();
  if (!picture_) return;
  const Vertex2D bl{{r.min.x, r.min.y}, {0, 1}, color}, br{{r.max.x, r.min.y}, {1, 1}, color},
      tr{{r.max.x, r.max.y}, {1, 0}, color}, tl{{r.min.x, r.max.y}, {0, 0}, color};
  const Vertex2D v[6] = {bl, br, tr, bl, tr, tl};
  painter.Triangles(v, picture_.get());
}

}  // namespace engine
