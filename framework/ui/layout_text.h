#pragma once
// The texts the screens' layout adds of its own (captions, ribbons, button labels), in
// Japanese and English, chosen by the same language switch as the display text table
// (Brimvale::LanguageScript::LanguageNo: 0 Japanese, 1 every other language). The display
// text table's lines and the game's fixed hint texts are not here: they come from where they
// are given.
//
//   kit::Label(scene, "TxtLevelCaption", level, pos, size, kit::Say(kit::Line::Level), 38);
#include <string>

namespace kit {

enum class Line {
  Level,
  Skins,
  Skip,
  Clear,
  Next,
  Retry,
  Bonus,
  OhNo,
  LionGotCleaner,
  RouletteStart,
  Stop,
  RouletteOk,
  OneMoreSpin,
  Congratulations,
  Get,
  FreeDraw,
  Back,
  BoxOk,
  BoxCancel,
  Debug,
  DebugCoins,
  DebugStars,
  DebugLevel,
  DebugProgress,
  DebugTutorial,
  DebugOk,
  DebugResetSkins,
  DebugAllSkins,
  DebugClose,
  DebugAdSkip,
  SaveReadOnly,
  SaveLink,
  SaveUnusable,
  SaveStorageRefused,  // a web page's save, refused by the browser's storage
  kCount
};

// The line in the language in use now.
const std::string& Say(Line line);
// The line in one column: 0 Japanese, 1 English (tests and the docs).
const std::string& Say(Line line, int languageNo);

}  // namespace kit
