#pragma once
// Small OpenGL ES helpers shared by the renderer's files: shader programs and textures.
#include <GLES3/gl3.h>

#include <string>

#include "engine/render/picture.h"

namespace engine::gl {

// Compiles and links a program; 0 (logged with the shader log) on failure.
GLuint MakeProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// Uploads a picture into `tex` (creating it when 0); returns the texture.
GLuint UploadPicture(GLuint tex, const Picture& picture);

}  // namespace engine::gl
