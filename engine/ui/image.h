#pragma once
// A picture on a UI element, tinted by `color` (alpha included). With no picture it draws a
// plain tinted shape. Shapes: simple (stretched), sliced (the picture's nine-slice border kept
// unstretched, for panels and buttons), filled (a share of the rectangle, horizontal, vertical
// or radial) and rounded corners (cornerRadius, for pictureless buttons and panels).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"
#include "engine/ui/ui_visual.h"
#include "engine/ui/image_geometry.h"

namespace engine {

class Image final : public UIVisual {
 public:
  enum class Look { Plain, NineSlice, Partial };

  Image() = default;
  explicit Image(std::shared_ptr<Picture> picture) : picture_(std::move(picture)) {}

  // The picture registered under a resource path; an unknown path logs an error naming it and
  // leaves the image without a picture (it draws as a plain shape).
  void SetPicture(std::string_view resourcePath);
  void SetPicture(const std::shared_ptr<Picture>& picture);
  const std::shared_ptr<Picture>& picture() const { return picture_; }
  const std::string& picturePath() const { return picturePath_; }

  Look look = Look::Plain;
  FillPath fillPath = FillPath::Horizontal;
  FillStart fillStart = FillStart::Left;
  bool fillClockwise = true;
  // Layout pixels per picture pixel of a sliced border.
  float borderScale = 1.0f;
  // Rounded corners for simple images (0: square).
  float cornerRadius = 0.0f;

  float fillPortion() const { return fillPortion_; }
  // Clamped to [0, 1].
  void SetFillPortion(float v);

  // Sets the rectangle's size to the picture's size in pixels.
  void SizeToPicture();

  void Draw(UIPainter& painter) override;

 private:
  std::shared_ptr<Picture> picture_;
  std::string picturePath_;
  float fillPortion_ = 1.0f;
  // The shape's vertices, kept between frames so that drawing allocates nothing. Not a
  // thread_local: the first use of one registers its destructor under the loader's lock, and the
  // first UI was laid out while the window's thread held that lock, loading the GL driver.
  std::vector<Vertex2D> shape_;
};

}  // namespace engine
