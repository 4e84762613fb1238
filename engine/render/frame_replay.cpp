/*
 * Replays a frame record into an offscreen target whose pixels can be read back. The constructor
 * makes the programs, vertex arrays, textures and target once, and ok_ tells whether that worked.
 * Draw then clears, draws opaque parts, sky, blended parts and the 2D layer in that order, and
 * waits for GL. The sky and the layer share one vertex buffer, each filling it just before
 * drawing.
 */
#include "engine/render/frame_replay.h"

#include <cstddef>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/gl_util.h"
#include "engine/render/program_cache.h"
#include "engine/render/pass_state.h"
#include "engine/render/vertex_layout.h"

namespace engine {

// Keeps a reference to the record, not a copy, so the record must outlive the replay.
FrameReplay::FrameReplay(const FrameRecord& record) : r_(record) {
  ok_ = Init();
  if (!ok_)
    log::Error("frame replay: the programs or the ", r_.width, " x ", r_.height,
               " target could not be made");
}

FrameReplay::~FrameReplay() {
  for (GLuint t : textures_) glDeleteTextures(1, &t);
  // GL ignores the name 0 when deleting, so handles that Init never reached need no test.
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(2, rb_);
  glDeleteBuffers(1, &vbo3d_);
  glDeleteBuffers(1, &vbo2d_);
  glDeleteVertexArrays(1, &vao3d_);
  glDeleteVertexArrays(1, &vao2d_);
  programs_.Destroy();
}

bool FrameReplay::Init() {
  ProgramCache cache{std::filesystem::path()};
  if (!programs_.Make(cache)) return false;
  gl::MakeVertexArray3D(&vao3d_, &vbo3d_);
  gl::MakeVertexArray2D(&vao2d_, &vbo2d_);
  // Same order as in the record, so a draw's texture index works here unchanged.
  for (const Picture& p : r_.textures) textures_.push_back(gl::UploadPicture(0, p));
  // The renderer's own target for a frame of forced size (frame_target.cpp).
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(2, rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, r_.width, r_.height);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, r_.width, r_.height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FrameReplay::Use(GLuint program) {
  // current_ mirrors GL's own state, which holds as long as programs are switched only through
  // here.
  if (current_ == program) return;
  glUseProgram(program);
  current_ = program;
}

void FrameReplay::Scene(const FrameRecord::SceneDraw& d) {
  const SceneProgram& p = d.texture >= 0 ? programs_.sceneTextured : programs_.scenePlain;
  Use(p.id);
  // Uniforms keep their values from the program's previous draw, so each draw sets all of its own.
  glUniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
  glUniform3f(p.emissive, d.emissive.r, d.emissive.g, d.emissive.b);
  glUniform1f(p.lit, d.lit ? 1.0f : 0.0f);
  if (d.texture >= 0) glBindTexture(GL_TEXTURE_2D, textures_[size_t(d.texture)]);
  glDrawArrays(GL_TRIANGLES, d.first, d.count);
}

void FrameReplay::Sky() {
  Use(programs_.plain2d.id);
  glUniform1f(programs_.plain2d.depth, 1.0f);
  glBindVertexArray(vao2d_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r_.skyVertices.size() * sizeof(Vertex2D)),
               r_.skyVertices.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // LEQUAL because the sky at depth 1 equals the cleared depth: it passes where nothing was drawn
  // and fails behind nearer opaque parts.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(r_.skyVertices.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void FrameReplay::Draw() {
  if (!ok_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // glClear obeys the scissor box, so a leftover one would leave part of the target uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, r_.width, r_.height);
  glClearColor(r_.clearColor.r, r_.clearColor.g, r_.clearColor.b, 1.0f);
  // glClear obeys the depth mask as well; with writes off, the last frame's depths would stay.
  glDepthMask(GL_TRUE);
  glClear(r_.clearsColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (!r_.vertices3d.empty()) {
    // Uniforms belong to a program, so the values shared by the whole frame are set on both.
    for (const SceneProgram* p : {&programs_.scenePlain, &programs_.sceneTextured}) {
      Use(p->id);
      glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &r_.viewProj[0][0]);
      glUniform3f(p->toLight, r_.toLight.x, r_.toLight.y, r_.toLight.z);
      glUniform3f(p->lightColor, r_.lightColor.r, r_.lightColor.g, r_.lightColor.b);
      glUniform3f(p->ambient, r_.ambient.r, r_.ambient.g, r_.ambient.b);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao3d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo3d_);
    // One upload serves the opaque and the blended draws, whose ranges index the same list.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r_.vertices3d.size() * sizeof(Vertex3D)),
                 r_.vertices3d.data(), GL_STREAM_DRAW);
    gl::BeginOpaquePass();
    for (const auto& d : r_.opaque) Scene(d);
    if (r_.sky) {
      Sky();
      // Sky leaves the 2D vertex array bound and depth testing off, so the scene's state is put
      // back for the blended draws.
      glBindVertexArray(vao3d_);
      glBindBuffer(GL_ARRAY_BUFFER, vbo3d_);
      glEnable(GL_DEPTH_TEST);
    }
    gl::BeginBlendedPass();
    for (const auto& d : r_.blended) Scene(d);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
  } else if (r_.sky) {
    // Sky sets its own buffers and depth state, so it also works without the scene passes around
    // it.
    Sky();
  }
  if (!r_.layer.empty()) {
    glBindVertexArray(vao2d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2d_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r_.vertices2d.size() * sizeof(Vertex2D)),
                 r_.vertices2d.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& d : r_.layer) {
      const Program2D& p = d.texture >= 0 ? programs_.textured2d : programs_.plain2d;
      if (current_ != p.id) {
        Use(p.id);
        glUniform1f(p.depth, 0.0f);
      }
      if (d.texture >= 0) glBindTexture(GL_TEXTURE_2D, textures_[size_t(d.texture)]);
      glDrawArrays(GL_TRIANGLES, d.first, d.count);
    }
  }
  // Waits for the drawing itself, so a time taken around Draw covers more than queuing the calls.
  glFinish();
}

Picture FrameReplay::ReadBack() const {
  Picture pic(r_.width, r_.height);
  if (!ok_) return Picture();
  std::vector<uint8_t> rows(pic.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // Rows are packed without padding, as the stride of width * 4 below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, r_.width, r_.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t stride = size_t(r_.width) * 4;
  for (int y = 0; y < r_.height; ++y)  // GL rows start at the bottom
    std::memcpy(&pic.rgba[size_t(y) * stride], &rows[size_t(r_.height - 1 - y) * stride], stride);
  // Byte 3 and every fourth after it is alpha, set to opaque whatever the draws left in the
  // target.
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  return pic;
}

}  // namespace engine
