#pragma once
// Collects the triangles of one UI pass in reference pixels before they go to the 2D layer.
// Elements hand it geometry in their own space; the painter applies the element's transform,
// the current clip rectangle (scroll lists) and a tint multiplier (pressed buttons), and merges
// consecutive triangles with the same picture into one batch.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/ui/ui_box.h"

namespace engine {

class UIPainter {
 public:
  struct Batch {
    const Picture* picture;
    size_t first;
    size_t count;
  };

  // Element space -> reference pixels for the geometry that follows.
  void SetTransform(const Mat4& m) { transform_ = m; }
  const Mat4& transform() const { return transform_; }
  // Multiplies every colour that follows.
  void SetTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  // Clip rectangles nest (intersected); geometry outside is cut away.
  void PushClip(const UIRect& referenceRect);
  void PopClip();

  // A multiple of 3 vertices in element space.
  void Triangles(std::span<const Vertex2D> vertices, const Picture* picture);

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Hands everything to Draw2D (from inside a Draw2D layer callback).
  void Submit() const;
  void Clear();

  // Total area covered by the collected triangles (tests, and nothing else).
  static float Area(std::span<const Vertex2D> vertices);

 private:
  void Push(const Vertex2D* v, size_t n, const Picture* picture);
  void ClipTriangle(const Vertex2D* tri, const Picture* picture);

  Mat4 transform_{1.0f};
  Color tint_{1, 1, 1, 1};
  std::vector<UIRect> clips_;
  std::vector<Vertex2D> vertices_;
  std::vector<Batch> batches_;
  std::vector<Vertex2D> scratch_;
};

}  // namespace engine
