#pragma once
// The texts the screens' layout adds of its own (captions, ribbons, button labels), in
// Japanese and English, chosen by the same language switch as the display text table
// (Brimvale::LanguageScript::LanguageNo: 0 Japanese, 1 every other language). The display
// text table's lines are not here, and neither are the words a game chooses for itself (what
// its items are called, what went wrong when a level fails): a game gives those as Captions.
//
//   kit::Label(scene, "TxtLevelCaption", level, pos, size, kit::Say(kit::Line::Level), 38);
//   kit::Say(kit::Caption{"スキン", "SKINS"});  // the column in use now
#include <string>

namespace kit {

enum class Line {
  Level,
  Skip,
  Clear,
  Next,
  Retry,
  Bonus,
  OhNo,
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
  SaveUnreadable,
  SaveNotKept,
  SaveNoLock,
  kCount
};

// A text of a game's own in both languages.
struct Caption {
  std::string ja, en;
};

// The line in the language in use now.
const std::string& Say(Line line);
// The line in one column: 0 Japanese, 1 English (tests and the docs).
const std::string& Say(Line line, int languageNo);
// A game's caption in the language in use now, or in one column.
const std::string& Say(const Caption& caption);
const std::string& Say(const Caption& caption, int languageNo);

}  // namespace kit
