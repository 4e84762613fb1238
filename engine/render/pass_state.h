#pragma once
// The GL state of the two passes of the 3D scene, set in one place for the game's frame and for
// its bare replay (frame_replay.h), so the floor draws under exactly the game's state.
#include <GLES3/gl3.h>

namespace engine::gl {

// Opaque meshes: depth tested and written, back faces culled (clockwise is front), no blending.
inline void BeginOpaquePass() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Effects and transparent meshes: depth tested but not written, both faces, alpha blended.
inline void BeginBlendedPass() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::gl
