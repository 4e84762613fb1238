/*
 * Builds shader programs from source and uploads pictures as 2D textures. MakeProgram compiles
 * both stages through Compile and links them; a failed step is logged and gives 0, with the
 * objects made so far deleted. Everything here needs a current GL context, and UploadPicture
 * leaves its texture bound.
 */
#include "engine/render/gl_util.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

GLuint Compile(const char* name, GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof(buf) - 1, nullptr, buf);
    log::Error("render: shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
               " does not compile: ", buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint MakeProgram(const char* name, const char* vs, const char* fs) {
  GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
  // Compiled even when the vertex stage failed, so one run logs the errors of both.
  GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // The hint only counts for a later link, so it has to come before glLinkProgram.
  glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);  // see program_cache.h
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetProgramInfoLog(p, sizeof(buf) - 1, nullptr, buf);
    log::Error("render: shader ", name, " does not link: ", buf);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLuint UploadPicture(GLuint tex, const Picture& pic) {
  if (!tex) glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Four bytes per pixel: a 2 x 2 picture needs 16, and extra bytes are ignored.
  const bool valid = !pic.empty() && pic.rgba.size() >= size_t(pic.width) * pic.height * 4;
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (valid) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.width, pic.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pic.rgba.data());
  } else {
    if (!pic.empty())
      log::Warn("render: picture '", pic.name, "' has ", pic.rgba.size(), " bytes for ",
                pic.width, " x ", pic.height, "; drawn white");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
  }
  const GLint filter = pic.smooth ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = pic.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return tex;
}

}  // namespace engine::gl
