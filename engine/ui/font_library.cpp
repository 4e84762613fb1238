#include "engine/ui/font_library.h"

#include <cstdlib>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/ttf_api.h"

namespace engine {
namespace {

constexpr size_t kCacheLimit = 512;
// The distance between wrapped lines, in the font's own line heights.
constexpr double kLineSpacing = 1.25;
const char* const kSearch[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/opentype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
};

// Each engine opens its own font and caches its own pictures; both close with the engine.
struct State {
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (font) ttf->CloseFont(font);
    if (ttf) ttf->Quit();
  }

  bool searched = false;
  const TtfApi* ttf = nullptr;  // once the text library has started
  std::filesystem::path path;
  // The font file opened once and set to the size asked for: every size from one face (a face
  // of the Japanese font holds some 0.2 MiB of tables and caches, and a stage asks for ten).
  TTF_Font* font = nullptr;
  int fontSize = 0;  // the pixel size `font` is set to
  // LRU cache of rendered pictures by content.
  std::list<std::string> order;
  std::unordered_map<std::string,
                     std::pair<std::shared_ptr<Picture>, std::list<std::string>::iterator>>
      cache;
};

State& S() { return Engine::Get().state<State>(); }

void CloseFont() {
  State& s = S();
  if (s.font) s.ttf->CloseFont(s.font);
  s.font = nullptr;
  s.fontSize = 0;
}

// The search runs once; later calls answer from the path alone until SetFontPath clears the flag.
// A path set there wins over SG_FONT, which wins over kSearch in its listed order.
bool Search() {
  State& s = S();
  if (s.searched) return !s.path.empty();
  s.searched = true;
  if (!s.ttf) {
    const TtfApi* ttf = LoadTtf();
    if (!ttf) return false;
    if (ttf->Init() != 0) {
      log::Error("text: SDL2_ttf could not start (", TTF_GetError(), "); labels are not drawn");
      return false;
    }
    s.ttf = ttf;
  }
  if (!s.path.empty()) return true;
  if (const char* env = std::getenv("SG_FONT"); env && *env) {
    if (std::filesystem::exists(env)) {
      s.path = env;
      return true;
    }
    log::Error("text: SG_FONT names ", env, ", which does not exist; looking elsewhere");
  }
  std::string looked;
  for (const char* p : kSearch) {
    if (std::filesystem::exists(p)) {
      s.path = p;
      return true;
    }
    looked += looked.empty() ? p : std::string(", ") + p;
  }
  log::Error("text: no font that covers Japanese was found (looked for ", looked,
             "); install the Debian package fonts-vlgothic (scripts/setup-deps) or set SG_FONT; "
             "labels keep their text but are not drawn");
  return false;
}

TTF_Font* Font(int size) {
  if (!Search()) return nullptr;
  size = std::clamp(size, 1, 512);
  State& s = S();
  if (s.font) {
    if (s.fontSize == size) return s.font;
    // A size change drops the text library's glyphs of the last size; texts are rendered
    // only when they change, so that is rare.
    if (s.ttf->SetFontSize(s.font, size) != 0) {
      log::Error("text: font ", s.path.string(), " could not be set to size ", size, " (",
                 TTF_GetError(), ")");
      CloseFont();  // opened afresh at the next size asked for
      return nullptr;
    }
    s.fontSize = size;
    return s.font;
  }
  TTF_Font* f = s.ttf->OpenFont(s.path.string().c_str(), size);
  if (!f) {
    log::Error("text: font ", s.path.string(), " could not be opened at size ", size, " (",
               TTF_GetError(), ")");
    s.path.clear();  // do not try again each frame
    return nullptr;
  }
  s.font = f;
  s.fontSize = size;
  return f;
}

// The caller still owns surf; only the converted copy is freed here.
std::shared_ptr<Picture> FromSurface(SDL_Surface* surf) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto pic = std::make_shared<Picture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are copied one by one because the surface's pitch may be larger than width * 4, while the
  // picture's rows are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pic->rgba.data() + size_t(y) * rgba->w * 4, src + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return pic;
}

// One line of white glyphs; nullptr (with a warning) when it cannot be rendered.
std::shared_ptr<Picture> RenderLine(const TtfApi& ttf, TTF_Font* font, const std::string& line) {
  SDL_Surface* surf = ttf.RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) {
    log::Warn("text: \"", line, "\" could not be rendered (", TTF_GetError(), ")");
    return nullptr;
  }
  auto pic = FromSurface(surf);
  SDL_FreeSurface(surf);
  return pic;
}

}  // namespace

bool FontLibrary::Available() {
  return Search();
}

std::filesystem::path FontLibrary::FontPath() {
  Search();
  return S().path;
}

void FontLibrary::SetFontPath(std::filesystem::path file) {
  CloseFont();
  ClearCache();
  S().searched = false;
  S().path = std::move(file);
}

std::shared_ptr<Picture> FontLibrary::Render(std::string_view utf8, int pixelSize, int wrapWidth,
                                             TextHAlign align) {
  if (utf8.empty()) return nullptr;
  State& s = S();
  // The text comes last, after the numbers and their separators, so a '|' inside it cannot make
  // two different requests share a key.
  std::string key = std::to_string(pixelSize) + '|' + std::to_string(wrapWidth) + '|' +
                    std::to_string(int(align)) + '|';
  key.append(utf8);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // splice moves the entry to the front without invalidating the iterator the cache stores.
    s.order.splice(s.order.begin(), s.order, it->second.second);
    return it->second.first;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  const TtfApi& ttf = *s.ttf;
  // The lines are broken here, where Japanese may break between its characters; the text
  // library itself would break only at spaces.
  const std::string text(utf8);
  // Without a wrap width, lines end only at '\n'.
  const int breakWidth = wrapWidth > 0 ? wrapWidth : std::numeric_limits<int>::max();
  const std::vector<std::string> lines = BreakLines(text, breakWidth, [&](std::string_view line) {
    int w = 0, h = 0;
    return ttf.SizeUTF8(font, std::string(line).c_str(), &w, &h) == 0 ? w : 0;
  });
  std::shared_ptr<Picture> pic;
  if (lines.size() == 1) {
    pic = RenderLine(ttf, font, lines[0]);  // a line that fits is rendered tight
  } else {
    // Lines stacked a little apart (the font's own line height sets them almost touching),
    // each aligned in a picture as wide as the wrap width.
    std::vector<std::shared_ptr<Picture>> rendered;
    // The width grows to the widest line, so the offsets below are never negative and each copied
    // row fits.
    int width = std::max(0, wrapWidth);
    for (const std::string& line : lines) {
      // An empty or failed line keeps its slot as nullptr, so the lines after it stay at their own
      // height.
      rendered.push_back(line.empty() ? nullptr : RenderLine(ttf, font, line));
      if (rendered.back()) width = std::max(width, rendered.back()->width);
    }
    // With a line skip of 40 the step is 50, so three lines in a font 38 high need 50 * 2 + 38 =
    // 138 rows.
    const int step = int(std::lround(ttf.FontLineSkip(font) * kLineSpacing));
    const int height = step * int(lines.size() - 1) + ttf.FontHeight(font);
    pic = std::make_shared<Picture>(width, height);
    for (size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i]) continue;
      const Picture& line = *rendered[i];
      const int x = align == TextHAlign::Left     ? 0
                    : align == TextHAlign::Center ? (width - line.width) / 2
                                                  : width - line.width;
      const int y = step * int(i);
      for (int row = 0; row < line.height && y + row < height; ++row)
        std::memcpy(pic->rgba.data() + (size_t(y + row) * size_t(width) + size_t(x)) * 4,
                    line.rgba.data() + size_t(row) * size_t(line.width) * 4,
                    size_t(line.width) * 4);
    }
  }
  // A failed single line is not cached, so the next call tries again.
  if (!pic) return nullptr;
  pic->name = "text:" + text.substr(0, 32);
  // The key goes into the list first, because the cache entry stores its iterator.
  s.order.push_front(key);
  s.cache[key] = {pic, s.order.begin()};
  // The back of the list is the entry used longest ago. Callers that still hold its shared_ptr
  // keep the picture alive.
  while (s.cache.size() > kCacheLimit) {
    s.cache.erase(s.order.back());
    s.order.pop_back();
  }
  return pic;
}

// The text is measured as one line, without wrapping; empty text still gets the font's height.
Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  if (!font || utf8.empty()) return {0, font ? float(S().ttf->FontHeight(font)) : 0.0f};
  int w = 0, h = 0;
  const std::string text(utf8);
  if (S().ttf->SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
  return {float(w), float(h)};
}

float FontLibrary::LineHeight(int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  // Without a font the pixel size stands in. Render's step between wrapped lines is 1.25 times the
  // line skip returned here.
  return font ? float(S().ttf->FontLineSkip(font)) : float(pixelSize);
}

// Both are cleared together, since cache entries hold iterators into order.
void FontLibrary::ClearCache() {
  S().cache.clear();
  S().order.clear();
}

size_t FontLibrary::cacheSize() {
  return S().cache.size();
}

}  // namespace engine
