/*
 * Draws the sky gradient and the 2D layer through one shared vertex array and buffer, which each
 * call refills with its own triangles. Init must run first, and both it and Destroy need a current
 * GL context. Each draw sets the blend, cull and depth state it depends on, so neither relies on
 * what the other left behind.
 */
#include "engine/render/sky_and_2d_layer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/draw2d.h"
#include "engine/render/material.h"
#include "engine/render/shader_programs.h"
#include "engine/render/texture_cache.h"
#include "engine/render/vertex_layout.h"

namespace engine {
namespace {
constexpr float kWidth = 1080.0f, kHeight = 1920.0f;
}

void SkyAnd2DLayer::Init() {
  gl::MakeVertexArray2D(&vao_, &vbo_);
}

void SkyAnd2DLayer::Destroy() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // Zeroing the names makes a second Destroy do nothing.
  vao_ = vbo_ = 0;
}

std::array<Vertex2D, 12> SkyAnd2DLayer::SkyVertices(const Material& sky) {
  // Splits the height at the horizon: 0.25 puts the middle colour at y = 480. At 0 or 1 one of the
  // two bands has no height and covers no pixels.
  const float hy = std::clamp(sky.horizon, 0.0f, 1.0f) * kHeight;
  const Color b = sky.skyBottom, m = sky.color, t = sky.skyTop;
  return {{
      {{0, 0}, {0, 0}, b},       {{kWidth, 0}, {0, 0}, b},       {{kWidth, hy}, {0, 0}, m},
      {{0, 0}, {0, 0}, b},       {{kWidth, hy}, {0, 0}, m},      {{0, hy}, {0, 0}, m},
      {{0, hy}, {0, 0}, m},      {{kWidth, hy}, {0, 0}, m},      {{kWidth, kHeight}, {0, 0}, t},
      {{0, hy}, {0, 0}, m},      {{kWidth, kHeight}, {0, 0}, t}, {{0, kHeight}, {0, 0}, t}}};
}

int SkyAnd2DLayer::DrawSky(const Material& sky, const ShaderPrograms& programs) {
  const std::array<Vertex2D, 12> v = SkyVertices(sky);
  glUseProgram(programs.plain2d.id);
  glUniform1f(programs.plain2d.depth, 1.0f);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(v), v.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // The sky sits at depth 1, the same value an untouched depth buffer is normally cleared to; a
  // strict less-than test would reject it there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, 12);
  // Depth writes are turned back on because a depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  return 1;
}

int SkyAnd2DLayer::Draw2DLayer(const ShaderPrograms& programs, TextureCache& textures,
                               long long frame) {
  // Must come before the vertices and batches are read below.
  Draw2D::CollectFrame();
  const auto& verts = Draw2D::Vertices();
  if (verts.empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex2D)), verts.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that it adds up as coverage: a half-transparent source over an
  // opaque pixel gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  // No linked program has the name 0, so the first batch sets its program and depth; later batches
  // do so only when the program changes.
  GLuint current = 0;
  int calls = 0;
  for (const auto& b : Draw2D::Batches()) {
    // Plain-colour batches skip the texture fetch.
    const bool textured = b.picture && !b.picture->empty();
    const Program2D& p = textured ? programs.textured2d : programs.plain2d;
    if (current != p.id) {
      glUseProgram(p.id);
      glUniform1f(p.depth, 0.0f);
      current = p.id;
    }
    if (textured) glBindTexture(GL_TEXTURE_2D, textures.Get(b.picture, frame));
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++calls;
  }
  return calls;
}

}  // namespace engine
