#pragma once
// A text label: UTF-8 text (Japanese, "×", "★" included) with a size in layout pixels, a
// colour, alignment inside the element's rectangle and optional wrapping at its width. The text
// itself is plain data: text() and SetText() work without any font, so game logic and its tests
// need none; pictures are rendered only when the label is drawn (engine/ui/font_library.h).
#include <memory>
#include <optional>
#include <string>

#include "engine/render/picture.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_visual.h"
#include "engine/ui/ui_box.h"

namespace engine {

enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Middle,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

class TextLabel final : public UIVisual {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text, int size = 48) : fontSize(size), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }

  int fontSize = 48;
  TextAlign alignment = TextAlign::Middle;
  // Break lines at the rectangle's width; otherwise only at '\n' (and overflow sideways).
  bool wrap = true;

  // The picture of the current text (rendered now if needed); nullptr without a font or text.
  const Picture* Rendered();
  // Where the rendered picture sits in the element's space (empty without one).
  UIRect RenderedRect();

  void Draw(UIPainter& painter) override;

 private:
  void Refresh();
  std::string text_;
  // What the picture was rendered from.
  struct Rendering {
    int fontSize;
    int wrapWidth;
    TextHAlign align;
    bool operator==(const Rendering&) const = default;
  };
  std::shared_ptr<Picture> picture_;
  std::optional<Rendering> rendered_;
  std::string renderedText_;
};

}  // namespace engine
