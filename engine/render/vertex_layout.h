#pragma once
// The two vertex formats the renderer draws from (Vertex3D of the scene batch, Vertex2D of the
// sky and the 2D layer), set up in one place: a vertex array with its buffer bound and its
// attributes laid out, so the game's frame and a bare replay of it can never disagree.
#include <GLES3/gl3.h>

namespace engine::gl {

// Makes a vertex array and an array buffer for Vertex3D (position, normal, colour, uv) and leaves
// both bound.
void MakeVertexArray3D(GLuint* vao, GLuint* vbo);
// The same for Vertex2D (position, uv, colour); leaves the vertex array unbound.
void MakeVertexArray2D(GLuint* vao, GLuint* vbo);

}  // namespace engine::gl
