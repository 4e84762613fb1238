/*
 * Holds a picture with its path and, on each draw, rebuilds the vertices of one shape and hands
 * them to the painter. The look picks the geometry function; the picture only supplies the texture
 * and the nine-slice border.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void Image::SetPicture(std::string_view path) {
  picturePath_ = std::string(path);
  // The path is kept even when the lookup fails, so picturePath() still tells what was asked for.
  picture_ = AssetStore::Get<Picture>(path);
  if (!picture_)
    log::Error("image ", object() ? object()->name() : std::string("?"), ": no picture at \"", path,
               "\" (expected a picture registered under that resource path)");
}

void Image::SetPicture(const std::shared_ptr<Picture>& picture) {
  // Scripts set their pictures every frame; the same one again changes nothing (and copies
  // neither the handle nor the name).
  const std::string_view path = picture ? std::string_view(picture->name) : std::string_view();
  // The path is compared too: after a failed lookup the picture is already null, and setting null
  // must still clear the old path.
  if (picture == picture_ && picturePath_ == path) return;
  picture_ = picture;
  picturePath_ = std::string(path);
}

void Image::SetFillPortion(float v) {
  fillPortion_ = std::clamp(v, 0.0f, 1.0f);
}

void Image::SizeToPicture() {
  if (UIBox* rt = rect(); rt && picture_ && !picture_->empty())
    rt->SetSize(Vec2(picture_->width, picture_->height));
}

void Image::Draw(UIPainter& painter) {
  UIBox* rt = rect();
  if (!rt || color.a <= 0.0f) return;
  const UIRect r = rt->localRect();
  if (r.size().x <= 0 || r.size().y <= 0) return;
  std::vector<Vertex2D>& v = shape_;
  v.clear();
  // An empty picture counts as none, which also keeps the divisions below away from zero sizes.
  const Picture* pic = picture_ && !picture_->empty() ? picture_.get() : nullptr;
  switch (look) {
    case Look::Partial:
      image_geometry::Filled(r, color, fillPath, fillStart, fillClockwise, fillPortion_, v);
      break;
    case Look::NineSlice:
      if (pic && pic->border > 0) {
        // The border as a share of the picture: 16 of 64 pixels gives 0.25. borderScale changes
        // only the drawn size, not this share.
        const Vec2 uv(float(pic->border) / pic->width, float(pic->border) / pic->height);
        image_geometry::Sliced(r, color, pic->border * borderScale, uv, v);
        break;
      }
      [[fallthrough]];
    case Look::Plain:
      if (cornerRadius > 0)
        image_geometry::Rounded(r, color, cornerRadius, v);
      else
        image_geometry::Simple(r, color, v);
      break;
  }
  painter.Triangles(v, pic);
}

}  // namespace engine
