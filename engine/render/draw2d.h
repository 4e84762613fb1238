#pragma once
// The 2D layer drawn over the 3D scene, in reference-layout pixels (1080 x 1920, origin bottom
// left, y up). Triangles are drawn in submission order, textured with a picture (nullptr: plain
// colour) and tinted; consecutive triangles with the same picture share one draw call.
// Triangles whose three vertices all have alpha 0 are dropped: they would show nothing.
//
// The UI system registers a layer callback once; the renderer calls every layer each frame,
// lowest order first, after the 3D scene, and the callbacks submit with the functions below:
//
//   int id = engine::Draw2D::AddLayer(100, [] { engine::Draw2D::Quad({0, 0}, {1080, 200},
//                                                 {1, 1, 1, 0.5f}); });
//   engine::Draw2D::RemoveLayer(id);
//
// Texture coordinates: (0, 0) is the picture's top-left pixel, v grows downwards.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

struct Vertex2D {
  Vec2 pos;
  Vec2 uv;
  Color color;
};

class Draw2D {
 public:
  // Layers: `draw` runs once per rendered frame. Returns an id for RemoveLayer.
  static int AddLayer(int order, std::function<void()> draw);
  static void RemoveLayer(int id);

  // Any number of triangles (a multiple of 3 vertices).
  static void Triangles(std::span<const Vertex2D> vertices, const Picture* picture);
  // An axis-aligned rectangle from `min` (bottom left) to `max` (top right).
  static void Quad(Vec2 min, Vec2 max, Color tint, const Picture* picture = nullptr,
                   Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
  // A rectangle turned by `degrees` counter-clockwise about its centre.
  static void RotatedQuad(Vec2 center, Vec2 size, float degrees, Color tint,
                          const Picture* picture = nullptr);
  // A rectangle that keeps the picture's nine-slice border (Picture::border) unstretched;
  // `scale` sizes the border in layout pixels per picture pixel.
  static void SlicedQuad(Vec2 min, Vec2 max, Color tint, const Picture* picture,
                         float scale = 1.0f);

  // Where a world point shows in the reference layout (through the drawing camera), or
  // nothing when it is behind the camera. For labels that follow objects.
  static std::optional<Vec2> WorldToUILayer(Vec3 world);

  // --- renderer side ---
  struct Batch {
    const Picture* picture;
    size_t first;  // first vertex
    size_t count;
  };
  // Clears the submissions, then runs every layer.
  static void CollectFrame();
  static const std::vector<Vertex2D>& Vertices();
  static const std::vector<Batch>& Batches();
  static void Clear();
};

}  // namespace engine
