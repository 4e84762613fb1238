/*
 * Transforms, tints and clips triangles as they arrive and appends them to one vertex list, with
 * batches marking runs that share a picture. Transform, tint and clip apply to later Triangles
 * calls only, so they must be set first. Submit sends the batches in arrival order and leaves them
 * stored until Clear.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Texture coordinates and colour move with the position, so a cut picture is cropped and not
// squeezed.
Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
  Vertex2D v;
  v.pos = a.pos + (b.pos - a.pos) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  return v;
}

// One Sutherland-Hodgman pass against the half plane sign * (p[axis] - edge) >= 0.
void ClipEdge(const std::vector<Vertex2D>& in, std::vector<Vertex2D>& out, int axis, float edge,
              float sign) {
  // The output is emptied before the input is read, so the two must be different vectors.
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex2D& a = in[i];
    const Vertex2D& b = in[(i + 1) % n];
    const float da = sign * (a.pos[axis] - edge);
    const float db = sign * (b.pos[axis] - edge);
    if (da >= 0) out.push_back(a);
    // With da = 2 and db = -6 the cut lies at t = 0.25. The ends are on different sides here, so
    // the divisor can't be zero.
    if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
  }
}

}  // namespace

void UIPainter::PushClip(const UIRect& r) {
  UIRect c = r;
  if (!clips_.empty()) {
    c.min = glm::max(c.min, clips_.back().min);
    // Clips that don't meet collapse to an empty rectangle: 0 to 100 inside 200 to 300 becomes 200
    // to 200.
    c.max = glm::max(c.min, glm::min(c.max, clips_.back().max));
  }
  clips_.push_back(c);
}

void UIPainter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UIPainter::Push(const Vertex2D* v, size_t n, const Picture* picture) {
  // Only the last batch may grow; joining an earlier one would change the drawing order.
  if (!batches_.empty() && batches_.back().picture == picture)
    batches_.back().count += n;
  else
    batches_.push_back(Batch{picture, vertices_.size(), n});
  vertices_.insert(vertices_.end(), v, v + n);
}

void UIPainter::ClipTriangle(const Vertex2D* tri, const Picture* picture) {
  const UIRect& c = clips_.back();
  Vec2 mn = glm::min(tri[0].pos, glm::min(tri[1].pos, tri[2].pos));
  Vec2 mx = glm::max(tri[0].pos, glm::max(tri[1].pos, tri[2].pos));
  if (mx.x <= c.min.x || mn.x >= c.max.x || mx.y <= c.min.y || mn.y >= c.max.y) return;
  // A triangle wholly inside skips the polygon buffers.
  if (mn.x >= c.min.x && mx.x <= c.max.x && mn.y >= c.min.y && mx.y <= c.max.y) {
    Push(tri, 3, picture);
    return;
  }
  // The four passes swap the two buffers, so the result ends up back in poly.
  std::vector<Vertex2D> poly(tri, tri + 3), tmp;
  ClipEdge(poly, tmp, 0, c.min.x, 1.0f);
  ClipEdge(tmp, poly, 0, c.max.x, -1.0f);
  ClipEdge(poly, tmp, 1, c.min.y, 1.0f);
  ClipEdge(tmp, poly, 1, c.max.y, -1.0f);
  // The clipped shape is convex and can be fanned from its first corner: five corners give three
  // triangles, fewer than three give none.
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    const Vertex2D fan[3] = {poly[0], poly[i], poly[i + 1]};
    Push(fan, 3, picture);
  }
}

void UIPainter::Triangles(std::span<const Vertex2D> in, const Picture* picture) {
  // Leftover vertices are dropped: 7 become 6.
  const size_t n = in.size() - in.size() % 3;
  scratch_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vertex2D v = in[i];
    v.pos = Vec2(transform_ * Vec4(v.pos, 0.0f, 1.0f));
    v.color = {v.color.r * tint_.r, v.color.g * tint_.g, v.color.b * tint_.b, v.color.a * tint_.a};
    scratch_[i] = v;
  }
  if (clips_.empty()) {
    if (n) Push(scratch_.data(), n, picture);
    return;
  }
  for (size_t i = 0; i < n; i += 3) ClipTriangle(&scratch_[i], picture);
}

void UIPainter::Submit() const {
  for (const Batch& b : batches_)
    Draw2D::Triangles(std::span<const Vertex2D>(vertices_.data() + b.first, b.count), b.picture);
}

void UIPainter::Clear() {
  vertices_.clear();
  batches_.clear();
  clips_.clear();
  transform_ = Mat4(1.0f);
  tint_ = Color{1, 1, 1, 1};
}

float UIPainter::Area(std::span<const Vertex2D> v) {
  double sum = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i].pos, b = v[i + 1].pos, c = v[i + 2].pos;
    // The absolute value makes the winding direction irrelevant.
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return static_cast<float>(sum);
}

}  // namespace engine
