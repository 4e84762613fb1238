#pragma once
// The automation script: one command a line, '#' starts a comment (outside quotes). A whole
// script is parsed before anything runs, so a malformed line is reported before the game has
// moved a frame. docs/scripting.md is the reference for the language.
//
//   wait SECONDS                 frames N
//   down X Y   move X Y   up X Y   tap X Y
//   swipe X0 Y0 X1 Y1 [SECONDS]  swipe-object NAME left|right|up|down [PIXELS]
//   click NAME                   dump
//   expect PATH OP VALUE         until PATH OP VALUE [TIMEOUT]
//   screenshot FILE              set-mode PLAY|CLEAR|BONUS_CLEAR|REVIEW_CLEAR|FAILED|NEXT
//   dt SECONDS                   frame [down X Y | move X Y | up X Y]...
//
// Run settings come before the first command and set the run up: seed N, stage-file FILE,
// lang ja|en, switch NAME[=VALUE], fresh-save, pref KEY VALUE.
//
// Coordinates are reference-layout pixels (1080 x 1920, origin bottom left, y up). A word with
// spaces is written in double quotes ("Main View"); \" and \\ escape inside quotes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/automation/condition.h"
#include "engine/core/math.h"

namespace automation {

enum class CommandKind {
  Wait,
  Frames,
  Down,
  Move,
  Up,
  Tap,
  Swipe,
  SwipeObject,
  Click,
  Dump,
  Expect,
  Until,
  Screenshot,
  SetMode,
  FrameTime,  // dt
  Frame,
};

// One pointer event of a `frame` line: all of a line's events land in the same frame.
struct PointerStep {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  engine::Vec2 p{0.0f};
  bool operator==(const PointerStep&) const = default;
};

enum class SwipeDirection { Left, Right, Up, Down };

// A swipe's duration and a swipe-object's drag length when the script names none.
constexpr float kDefaultSwipeSeconds = 0.2f;
constexpr float kDefaultSwipePixels = 200.0f;
// How long `until` waits, in game seconds, when the script names no timeout.
constexpr float kDefaultUntilTimeout = 10.0f;

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;      // 1-based line in the script
  std::string text;  // the line as written, without its comment, for messages

  engine::Vec2 from{0.0f};  // down/move/up/tap/swipe: the point; swipe: the start
  engine::Vec2 to{0.0f};    // swipe: the end
  float seconds = 0.0f;     // wait; swipe duration; until timeout
  long long frames = 0;     // frames
  float pixels = 0.0f;      // swipe-object drag length
  SwipeDirection direction = SwipeDirection::Right;
  std::string name;     // swipe-object / click target; screenshot file
  Condition condition;  // expect / until
  int mode = 0;         // set-mode: the game mode's value (0 PLAY ... 5 NEXT)
  std::vector<PointerStep> events;  // frame
};

// A preference the run starts from (`pref KEY VALUE`): a whole number, or a quoted text.
struct SavedPref {
  std::string key;
  std::optional<int> number;
  std::string text;
  bool operator==(const SavedPref&) const = default;
};

// What the run settings at the top of a script ask for. Options given on the command line win
// over them; switches add to the command line's.
struct RunSettings {
  std::optional<uint64_t> seed;
  std::string stageFile;
  std::string lang;                   // "ja", "en" or empty
  std::vector<std::string> switches;  // as written: "GameSkipFlg", "CollectionCoinNum=50"
  // The run starts from a save of its own (`fresh-save`, or any `pref`): an empty preference
  // store with `prefs` written into it, in order.
  bool ownSave = false;
  std::vector<SavedPref> prefs;
};

struct Script {
  std::string source;  // file name, for messages
  RunSettings settings;
  std::vector<Command> commands;
};

struct ScriptParseResult {
  std::optional<Script> script;
  // "<source>:<line>: <what was expected>: <line text>" when script is empty.
  std::string error;
};

// The largest script read, so a huge or endless file is refused instead of filling memory (an
// hour of recorded play at one line a frame stays below it).
constexpr size_t kMaxScriptBytes = 4u << 20;

// Parses script text; `source` names it in messages. A UTF-8 byte-order mark at the start is
// skipped; bytes a terminal would not print are written as \xNN in the error.
ScriptParseResult ParseScript(std::string_view text, std::string_view source);
// Reads and parses a file; an unreadable file is an error naming it.
ScriptParseResult ParseScriptFile(const std::string& path);

// "down", "swipe-object", ... (the word a script uses).
std::string_view CommandName(CommandKind kind);
// The game modes by the names `set-mode` takes, at their values.
inline constexpr std::string_view kGameModeNames[] = {"PLAY",   "CLEAR", "BONUS_CLEAR",
                                                      "REVIEW_CLEAR", "FAILED", "NEXT"};

}  // namespace automation
