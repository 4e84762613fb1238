#pragma once
// Turns UTF-8 text into pictures with SDL2_ttf and a font that covers Japanese (the Debian
// package fonts-vlgothic). The font is looked for at run time, the first time text is drawn;
// when it is missing one clear error names the file and the package, and labels keep their
// text without drawing it. Rendered pictures are cached by content, so a label whose text does
// not change costs nothing after its first frame.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };

class FontLibrary {
 public:
  // Whether a font could be opened (the first call looks for it and logs what is missing).
  static bool Available();
  // The font file in use, or empty.
  static std::filesystem::path FontPath();
  // Uses this file instead of the search (tests, other platforms); takes effect at once.
  static void SetFontPath(std::filesystem::path file);

  // White glyphs on transparent pixels, one picture pixel per layout pixel. Lines break at
  // '\n' and, when wrapWidth > 0, wherever a line would grow wider than it. nullptr when no
  // font is available or the text is empty.
  static std::shared_ptr<Picture> Render(std::string_view utf8, int pixelSize, int wrapWidth,
                                         TextHAlign align);
  // Width and height of one line of text in layout pixels ({0, 0} without a font).
  static Vec2 Measure(std::string_view utf8, int pixelSize);
  // Height of a line of this size ({0} without a font: the size itself).
  static float LineHeight(int pixelSize);

  // Forgets cached pictures (they stay alive while a label holds them).
  static void ClearCache();
  static size_t cacheSize();
};

}  // namespace engine
