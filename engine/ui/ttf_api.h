#pragma once
// SDL2_ttf's functions as the font library calls them, looked up in the library at run time
// (engine/platform/runtime_library.h): the text library and its shaping stack then load when
// the first text is drawn, while the window opens, instead of before main(). Only
// font_library.cpp calls it.
#include <SDL_ttf.h>

namespace engine {

#define SG_TTF_FUNCTIONS(X)                                                                    \
  X(Init) X(Quit) X(OpenFont) X(CloseFont) X(SetFontSize) X(SizeUTF8) X(RenderUTF8_Blended)    \
  X(FontHeight) X(FontLineSkip)

struct TtfApi {
#define SG_TTF_SLOT(name) decltype(&TTF_##name) name = nullptr;
  SG_TTF_FUNCTIONS(SG_TTF_SLOT)
#undef SG_TTF_SLOT
};

// The text library's functions, loaded on the first call (from any thread; a second caller
// waits for the first). nullptr when the library or one of its functions is missing: the first
// call then logs why once, and labels keep their text without drawing it.
const TtfApi* LoadTtf();

}  // namespace engine
