#pragma once
// GL textures for pictures, by picture id: uploaded on first use and again whenever the
// picture's version changes; textures unused for two seconds are deleted (pictures made per
// frame, like texts, come and go). A null picture draws as plain white.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/picture.h"

namespace engine {

class TextureCache {
 public:
  // The texture for `p` this frame.
  GLuint Get(const Picture* p, long long frame);
  // Forgets textures not used in the last `kKeepFrames` frames.
  void Prune(long long frame);
  void Destroy();

  static constexpr long long kKeepFrames = 120;

 private:
  struct Tex {
    GLuint id = 0;
    uint64_t version = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<uint64_t, Tex> textures_;
  Picture white_{1, 1, Color{1, 1, 1, 1}};
};

}  // namespace engine
