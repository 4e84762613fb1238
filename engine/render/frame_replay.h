#pragma once
// Draws a frame record (frame_record.h) with nothing of the renderer around it: no scene, no
// batching, no UI, no texture cache; only the record's own upload, draws, state and textures,
// in the order and state RenderSystem drew them, into a target of the record's size. The floor
// a rendered frame is measured against (tools/frame_floor.cpp). Needs the GL context current
// for its whole life.
//
//   FrameReplay replay(record);
//   if (replay.ok()) replay.Draw();
#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/frame_record.h"
#include "engine/render/shader_programs.h"

namespace engine {

class FrameReplay {
 public:
  explicit FrameReplay(const FrameRecord& record);
  ~FrameReplay();
  FrameReplay(const FrameReplay&) = delete;
  FrameReplay& operator=(const FrameReplay&) = delete;

  // False when the programs or the target could not be made (logged).
  bool ok() const { return ok_; }
  // One frame, finished (glFinish), as the game finishes its offscreen frames.
  void Draw();
  // The target's pixels, rows from the top, as RenderSystem::ReadFrame gives them.
  Picture ReadBack() const;

 private:
  bool Init();
  void Scene(const FrameRecord::SceneDraw& d);
  void Sky();
  void Use(GLuint program);

  const FrameRecord& r_;
  bool ok_ = false;
  ShaderPrograms programs_;
  GLuint vao3d_ = 0, vbo3d_ = 0, vao2d_ = 0, vbo2d_ = 0, fbo_ = 0, rb_[2] = {0, 0};
  std::vector<GLuint> textures_;
  GLuint current_ = 0;  // the program in use, switched only when a draw needs another
};

}  // namespace engine
