/*
 * Describes both vertex structs to GL, with offsets and strides taken from the structs themselves.
 * Attribute slots must match the shaders' inputs, and they differ by format: uv is slot 3 in 3D
 * but slot 1 in 2D.
 */
#include "engine/render/vertex_layout.h"

#include <cstddef>

#include "engine/render/draw2d.h"
#include "engine/render/scene_batch.h"

namespace engine::gl {

namespace {

// The attribute remembers the array buffer bound at this moment, so MakeBound has to run first.
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
               size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, stride,
                        reinterpret_cast<void*>(offset));
}

void MakeBound(GLuint* vao, GLuint* vbo) {
  glGenVertexArrays(1, vao);
  glGenBuffers(1, vbo);
  glBindVertexArray(*vao);
  glBindBuffer(GL_ARRAY_BUFFER, *vbo);
}

}  // namespace

void MakeVertexArray3D(GLuint* vao, GLuint* vbo) {
  MakeBound(vao, vbo);
  const GLsizei s = sizeof(Vertex3D);
  Attribute(0, 3, GL_FLOAT, GL_FALSE, s, offsetof(Vertex3D, pos));
  Attribute(1, 3, GL_FLOAT, GL_FALSE, s, offsetof(Vertex3D, normal));
  // Normalized bytes reach the shader as 0 to 1, so 255 reads as 1.0.
  Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, offsetof(Vertex3D, color));
  Attribute(3, 2, GL_FLOAT, GL_FALSE, s, offsetof(Vertex3D, uv));
}

void MakeVertexArray2D(GLuint* vao, GLuint* vbo) {
  MakeBound(vao, vbo);
  const GLsizei s = sizeof(Vertex2D);
  Attribute(0, 2, GL_FLOAT, GL_FALSE, s, offsetof(Vertex2D, pos));
  Attribute(1, 2, GL_FLOAT, GL_FALSE, s, offsetof(Vertex2D, uv));
  Attribute(2, 4, GL_FLOAT, GL_FALSE, s, offsetof(Vertex2D, color));
  // Only the vertex array is unbound; the array buffer binding is not part of it and stays.
  glBindVertexArray(0);
}

}  // namespace engine::gl
