/*
 * Writes a picture as an 8-bit RGBA PNG through libpng, logging each failure and returning false.
 * The file handle closes itself on every return, while the libpng structs are destroyed by hand on
 * each path.
 */
#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, const Picture& pic) {
  if (pic.empty() || pic.rgba.size() < size_t(pic.width) * pic.height * 4) {
    log::Error("screenshot: nothing to write to ", file.string(), " (empty picture)");
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.string().c_str(), "wb"), &std::fclose);
  if (!f) {
    log::Error("screenshot: cannot open ", file.string(), " for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    log::Error("screenshot: out of memory writing ", file.string());
    return false;
  }
  // With no error handler passed above, libpng reports failures by jumping back here, so this must
  // come before the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    log::Error("screenshot: write failed for ", file.string());
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, pic.width, pic.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // PNG rows also run from the top, so the picture's rows go out in order without a flip.
  for (int y = 0; y < pic.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&pic.rgba[size_t(y) * pic.width * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Bytes may still sit in the stdio buffer, so a full disk can first show up at this flush.
  if (std::fflush(f.get()) != 0) {
    log::Error("screenshot: write failed for ", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
