/*
 * Keeps one GL texture per picture id, refreshed by Get and deleted by Prune or Destroy, which
 * need the GL context current.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/gl_util.h"

namespace engine {

GLuint TextureCache::Get(const Picture* p, long long frame) {
  if (!p) p = &white_;
  Tex& t = textures_[p->id];
  if (!t.id || t.version != p->version) {
    t.id = gl::UploadPicture(t.id, *p);
    t.version = p->version;
  }
  t.lastUsed = frame;
  return t.id;
}

void TextureCache::Prune(long long frame) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture last used in frame 80 survives frame 200 (a gap of 120) and goes at 201.
    if (frame - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Destroy() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
}

}  // namespace engine
