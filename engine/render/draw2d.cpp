/*
 * Collects a frame's 2D triangles into one vertex list and a list of batches, both kept per
 * engine. CollectFrame empties them and runs the layer callbacks; the shape functions build
 * triangles and end in Push, which drops invisible ones and extends the last batch or opens a new
 * one. The renderer then reads both lists, which stay filled until the next Clear.
 */
#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

struct State {
  // Sorted by order, then by id, so layers of equal order run in the order they were added.
  std::map<std::pair<int, int>, std::function<void()>> layers;  // (order, id)
  int nextId = 1;
  std::vector<Vertex2D> vertices;
  std::vector<Draw2D::Batch> batches;
};

// Each engine has its own 2D layers and batch.
State& S() { return Engine::Get().state<State>(); }

bool Invisible(const Vertex2D* t) {
  return t[0].color.a <= 0.0f && t[1].color.a <= 0.0f && t[2].color.a <= 0.0f;
}

void Push(const Vertex2D* v, size_t n, const Picture* picture) {
  State& s = S();
  // Fully transparent triangles (a fade cover at rest, a hidden flash) would still cost a
  // blended pass over their whole area; they show nothing, so they are not drawn at all.
  const size_t before = s.vertices.size();
  for (size_t i = 0; i + 3 <= n; i += 3)
    if (!Invisible(v + i)) s.vertices.insert(s.vertices.end(), v + i, v + i + 3);
  const size_t added = s.vertices.size() - before;
  if (added == 0) return;
  // A batch is one unbroken vertex range, so only the last can grow. Visible quads with pictures
  // A, A, B, A give batches of 12, 6 and 6 vertices, starting at 0, 12 and 18.
  if (!s.batches.empty() && s.batches.back().picture == picture) {
    s.batches.back().count += added;
  } else {
    s.batches.push_back(Draw2D::Batch{picture, before, added});
  }
}

}  // namespace

int Draw2D::AddLayer(int order, std::function<void()> draw) {
  const int id = S().nextId++;
  S().layers[{order, id}] = std::move(draw);
  return id;
}

void Draw2D::RemoveLayer(int id) {
  auto& layers = S().layers;
  // The id is only the second half of the key, so finding it takes a walk; an unknown id changes
  // nothing.
  for (auto it = layers.begin(); it != layers.end(); ++it)
    if (it->first.second == id) {
      layers.erase(it);
      return;
    }
}

void Draw2D::Triangles(std::span<const Vertex2D> v, const Picture* picture) {
  // Cuts off vertices that make no whole triangle: 8 become 6.
  const size_t n = v.size() - v.size() % 3;
  if (n > 0) Push(v.data(), n, picture);
}

void Draw2D::Quad(Vec2 mn, Vec2 mx, Color tint, const Picture* picture, Vec2 uv0, Vec2 uv1) {
  // Top edge of the rectangle samples the top of the picture.
  const Vertex2D v[6] = {
      {{mn.x, mn.y}, {uv0.x, uv1.y}, tint}, {{mx.x, mn.y}, {uv1.x, uv1.y}, tint},
      {{mx.x, mx.y}, {uv1.x, uv0.y}, tint}, {{mn.x, mn.y}, {uv0.x, uv1.y}, tint},
      {{mx.x, mx.y}, {uv1.x, uv0.y}, tint}, {{mn.x, mx.y}, {uv0.x, uv0.y}, tint}};
  Push(v, 6, picture);
}

void Draw2D::RotatedQuad(Vec2 c, Vec2 size, float degrees, Color tint, const Picture* picture) {
  const float a = glm::radians(degrees);
  const Vec2 ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
  const Vec2 hx = ax * size.x * 0.5f, hy = ay * size.y * 0.5f;
  const Vec2 bl = c - hx - hy, br = c + hx - hy, tr = c + hx + hy, tl = c - hx + hy;
  const Vertex2D v[6] = {{bl, {0, 1}, tint}, {br, {1, 1}, tint}, {tr, {1, 0}, tint},
                         {bl, {0, 1}, tint}, {tr, {1, 0}, tint}, {tl, {0, 0}, tint}};
  Push(v, 6, picture);
}

void Draw2D::SlicedQuad(Vec2 mn, Vec2 mx, Color tint, const Picture* picture, float scale) {
  if (!picture || picture->border <= 0 || picture->empty()) {
    Quad(mn, mx, tint, picture);
    return;
  }
  const float b = picture->border * scale;
  // Capped at half the rectangle so that opposite borders cannot overlap: a border of 20 in a
  // width of 30 becomes 15, leaving the middle column no width.
  const float bw = std::min(b, (mx.x - mn.x) * 0.5f), bh = std::min(b, (mx.y - mn.y) * 0.5f);
  const float ub = static_cast<float>(picture->border) / picture->width;
  const float vb = static_cast<float>(picture->border) / picture->height;
  const float xs[4] = {mn.x, mn.x + bw, mx.x - bw, mx.x};
  const float ys[4] = {mx.y, mx.y - bh, mn.y + bh, mn.y};  // top to bottom
  const float us[4] = {0, ub, 1 - ub, 1};
  const float vs[4] = {0, vb, 1 - vb, 1};
  // ys falls while vs grows, so each cell takes its bottom edge from ys[j + 1] and its top from
  // ys[j].
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad({xs[i], ys[j + 1]}, {xs[i + 1], ys[j]}, tint, picture, {us[i], vs[j]},
           {us[i + 1], vs[j + 1]});
}

std::optional<Vec2> Draw2D::WorldToUILayer(Vec3 world) {
  const Camera* cam = Camera::Current();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->ProjectToScreen(world);
  // Behind the camera ProjectToScreen still gives x and y, but mirrored through the centre, so z
  // decides first.
  if (s.z <= 0.0f) return std::nullopt;
  return Vec2(s.x, s.y);
}

void Draw2D::CollectFrame() {
  Clear();
  // Copy first: a layer may add or remove layers while it draws.
  std::vector<std::function<void()>> layers;
  for (auto& [key, fn] : S().layers) layers.push_back(fn);
  // A layer removed by an earlier one still runs this frame; one added now waits for the next.
  for (auto& fn : layers)
    if (fn) fn();
}

const std::vector<Vertex2D>& Draw2D::Vertices() {
  return S().vertices;
}
const std::vector<Draw2D::Batch>& Draw2D::Batches() {
  return S().batches;
}

void Draw2D::Clear() {
  S().vertices.clear();
  S().batches.clear();
}

}  // namespace engine
