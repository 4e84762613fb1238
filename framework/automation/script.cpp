/*
 * Turns script text into a Script of run settings and commands, or into one error naming the
 * source, the line and what was expected there. ParseScript walks the text line by line: SplitLine
 * cuts a line into words, ReadSetting gets the first look until a command has been read, and
 * ReadCommand takes what is no setting. The readers return an error as text and hold no state of
 * their own, so position and line text are added in one place. The first error ends the parse and
 * no partial script is handed out. ParseScriptFile adds only the file reading and its errors.
 */
#include "framework/automation/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/printable.h"
#include "engine/core/text_file.h"

#include "framework/automation/store_switches.h"
#include "engine/core/time.h"

namespace automation {
namespace {

struct Word {
  std::string text;
  // Kept because quoting carries meaning after the quotes are gone: numbers, verbs and operators
  // must be bare, and a `pref` value is a text exactly when it was quoted.
  bool quoted = false;
};

struct Line {
  std::vector<Word> words;
  std::string text;  // without comment, trimmed
};

// Splits a line into words, honouring quotes and dropping a '#' comment. Returns an error
// text for an unterminated quote.
std::optional<std::string> SplitLine(std::string_view raw, Line& out) {
  // Two passes: the first finds the comment and checks that quotes are balanced, the second cuts
  // the words out of what is left.
  size_t i = 0, n = raw.size(), end = n;
  bool inQuote = false;
  // Where the comment starts (outside quotes).
  for (size_t k = 0; k < n; ++k) {
    char ch = raw[k];
    // Skips the escaped character, so \" inside quotes does not end them and a '#' later in the
    // same quotes stays text.
    if (inQuote && ch == '\\' && k + 1 < n) {
      ++k;
      continue;
    }
    if (ch == '"') inQuote = !inQuote;
    if (ch == '#' && !inQuote) {
      end = k;
      break;
    }
  }
  std::string_view body = raw.substr(0, end);
  size_t a = body.find_first_not_of(" \t\r");
  size_t b = body.find_last_not_of(" \t\r");
  // Filled in before the quote check returns, because the error message shows this text.
  out.text = a == std::string_view::npos ? "" : std::string(body.substr(a, b - a + 1));
  if (inQuote) return "a closing '\"'";

  n = body.size();
  while (i < n) {
    while (i < n && (body[i] == ' ' || body[i] == '\t' || body[i] == '\r')) ++i;
    if (i >= n) break;
    Word w;
    if (body[i] == '"') {
      w.quoted = true;
      ++i;
      while (i < n && body[i] != '"') {
        // Drops the backslash and takes the next character as it is: "a\"b" becomes a"b, and \n
        // becomes a plain n, not a line break.
        if (body[i] == '\\' && i + 1 < n) ++i;
        w.text += body[i++];
      }
      ++i;  // closing quote
      // Refuses "Main"View rather than reading it as two words.
      if (i < n && body[i] != ' ' && body[i] != '\t' && body[i] != '\r')
        return "a space after the closing '\"'";
    } else {
      while (i < n && body[i] != ' ' && body[i] != '\t' && body[i] != '\r') w.text += body[i++];
    }
    out.words.push_back(std::move(w));
  }
  return std::nullopt;
}

// Reads a bare word as a finite float, or nothing. A quoted number is refused.
std::optional<float> ReadFloat(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(w.text.c_str(), &end);
  // strtof stops quietly at the first character it cannot use, so 1.5x is caught by comparing the
  // end pointer. A value too large for a float sets ERANGE, and the words inf and nan, which
  // strtof accepts, fail the finite test. Range checks by callers therefore never meet a NaN.
  if (end != w.text.c_str() + w.text.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<long long> ReadCount(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  // strtoll alone would accept a sign or leading blanks; with digits only, the result cannot be
  // negative.
  for (char ch : w.text)
    if (ch < '0' || ch > '9') return std::nullopt;
  errno = 0;
  long long v = std::strtoll(w.text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return v;
}

struct KindName {
  CommandKind kind;
  std::string_view name;
};
// Read in both directions: ReadCommand finds the kind by word and CommandName the word by kind. A
// new command needs a row here, a case in ReadCommand and its word in the error text there.
constexpr KindName kKinds[] = {
    {CommandKind::Wait, "wait"},
    {CommandKind::Frames, "frames"},
    {CommandKind::Down, "down"},
    {CommandKind::Move, "move"},
    {CommandKind::Up, "up"},
    {CommandKind::Tap, "tap"},
    {CommandKind::Swipe, "swipe"},
    {CommandKind::SwipeObject, "swipe-object"},
    {CommandKind::Click, "click"},
    {CommandKind::Dump, "dump"},
    {CommandKind::Expect, "expect"},
    {CommandKind::Until, "until"},
    {CommandKind::Screenshot, "screenshot"},
    {CommandKind::SetMode, "set-mode"},
    {CommandKind::FrameTime, "dt"},
    {CommandKind::Frame, "frame"},
};

// Reads the events of a `frame` line: (down|move|up X Y)...
std::optional<std::string> ReadPointerSteps(const std::vector<Word>& w, Command& c) {
  // Events come in groups of three words after the verb. `frame down 10 20 up 10 20` has seven
  // words, so groups start at 1 and 4. A bare `frame` never enters the loop and is valid, with no
  // events.
  for (size_t i = 1; i < w.size(); i += 3) {
    PointerStep e;
    const std::string& k = w[i].text;
    if (k == "down")
      e.kind = PointerStep::Kind::Down;
    else if (k == "move")
      e.kind = PointerStep::Kind::Move;
    else if (k == "up")
      e.kind = PointerStep::Kind::Up;
    else
      return "an event down, move or up, not '" + k + "'";
    // Must come before the coordinates are read: `frame down 10` has three words, so index 3 for Y
    // would be past the end.
    if (i + 2 >= w.size()) return "X Y after '" + k + "'";
    auto x = ReadFloat(w[i + 1]), y = ReadFloat(w[i + 2]);
    if (!x) return "X as a number, not '" + w[i + 1].text + "'";
    if (!y) return "Y as a number, not '" + w[i + 2].text + "'";
    e.p = {*x, *y};
    c.events.push_back(e);
  }
  return std::nullopt;
}

// The run settings: lines before the first command. Returns nothing when the line is no
// setting, else what was expected ("" when it was read).
std::optional<std::string> ReadSetting(const std::vector<Word>& w, RunSettings& s) {
  // A quoted first word is never a setting; it falls through to ReadCommand, which refuses it as
  // well.
  if (w[0].quoted) return std::nullopt;
  const std::string& verb = w[0].text;
  const size_t args = w.size() - 1;
  auto one = [&](std::string_view usage) -> std::optional<std::string> {
    if (args != 1) return "usage " + std::string(usage);
    return std::nullopt;
  };
  if (verb == "seed") {
    if (auto e = one("seed N")) return e;
    const std::string& t = w[1].text;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(t.c_str(), &end, 10);
    // The digit test keeps out signs and blanks, which strtoull would take, even turning -1 into a
    // huge value. Twenty digits are enough for the largest 64-bit number, 18446744073709551615,
    // and ERANGE catches twenty-digit values above it.
    if (w[1].quoted || t.empty() || t.size() > 20 ||
        t.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE)
      return "N as a whole number of at least 0, not '" + t + "'";
    s.seed = v;
    return "";
  }
  if (verb == "stage-file") {
    if (auto e = one("stage-file FILE")) return e;
    s.stageFile = w[1].text;
    return "";
  }
  if (verb == "lang") {
    if (auto e = one("lang ja|en")) return e;
    if (w[1].text != "ja" && w[1].text != "en") return "ja or en, not '" + w[1].text + "'";
    s.lang = w[1].text;
    return "";
  }
  if (verb == "switch") {
    if (auto e = one("switch NAME[=VALUE]")) return e;
    // Parsed only to report a bad switch at its line; the result is dropped and the text as
    // written is stored.
    StoreSwitch sw;
    if (auto e = ParseStoreSwitch(w[1].text, sw)) return e;
    s.switches.push_back(w[1].text);
    return "";
  }
  if (verb == "fresh-save") {
    if (args != 0) return "usage fresh-save";
    s.ownSave = true;
    return "";
  }
  if (verb == "pref") {
    if (args != 2) return "usage pref KEY VALUE";
    // A single `pref` is enough to give the run its own save, without a `fresh-save` line.
    s.ownSave = true;
    SavedPref p;
    p.key = w[1].text;
    if (p.key.empty()) return "a KEY";
    // The quotes choose the type: `pref K "5"` stores the text 5 and leaves number empty, `pref K
    // 5` stores the number.
    if (w[2].quoted) {
      p.text = w[2].text;
    } else {
      const std::string& t = w[2].text;
      errno = 0;
      char* end = nullptr;
      long long v = std::strtoll(t.c_str(), &end, 10);
      // Checked while the value is still a long long, since the cast below would change anything
      // outside 32 bits: 2147483647 passes, 2147483648 is refused.
      if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE || v < -2147483648LL ||
          v > 2147483647LL)
        return "VALUE as a whole number or a \"quoted text\", not '" + t + "'";
      p.number = static_cast<int>(v);
    }
    s.prefs.push_back(std::move(p));
    return "";
  }
  return std::nullopt;
}

// Reads one command from its words; returns what was expected when the line is malformed.
std::optional<std::string> ReadCommand(const std::vector<Word>& w, Command& c) {
  // Needs at least one word; ParseScript skips blank and comment-only lines before calling.
  const std::string& verb = w[0].text;
  bool known = false;
  for (const auto& k : kKinds)
    if (!w[0].quoted && k.name == verb) {
      c.kind = k.kind;
      known = true;
    }
  if (!known)
    return "a command (wait, frames, down, move, up, tap, swipe, swipe-object, click, dump, "
           "expect, until, screenshot, set-mode, dt, frame), not '" +
           verb + "'";

  size_t args = w.size() - 1;
  // Each case with a fixed word count calls this before touching its arguments, which is what
  // keeps the w[i] accesses below in bounds. Bounds count the words after the verb, both ends
  // included.
  auto arity = [&](size_t lo, size_t hi, std::string_view usage) -> std::optional<std::string> {
    if (args < lo || args > hi) return "usage " + std::string(usage);
    return std::nullopt;
  };
  auto number = [&](size_t i, std::string_view what, float& out) -> std::optional<std::string> {
    auto v = ReadFloat(w[i]);
    if (!v) return std::string(what) + " as a number, not '" + w[i].text + "'";
    out = *v;
    return std::nullopt;
  };
  // Reads words i and i + 1, so the caller must have checked that both exist.
  auto point = [&](size_t i, engine::Vec2& p) -> std::optional<std::string> {
    if (auto e = number(i, "X", p.x)) return e;
    return number(i + 1, "Y", p.y);
  };

  switch (c.kind) {
    case CommandKind::Wait:
      if (auto e = arity(1, 1, "wait SECONDS")) return e;
      if (auto e = number(1, "SECONDS", c.seconds)) return e;
      // Zero is allowed and makes a wait that runs no frame.
      if (c.seconds < 0) return "SECONDS of at least 0";
      return std::nullopt;
    case CommandKind::Frames: {
      if (auto e = arity(1, 1, "frames N")) return e;
      auto v = ReadCount(w[1]);
      if (!v) return "N as a whole number of at least 0, not '" + w[1].text + "'";
      c.frames = *v;
      return std::nullopt;
    }
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
    case CommandKind::Tap: {
      std::string usage = std::string(verb) + " X Y";
      if (auto e = arity(2, 2, usage)) return e;
      return point(1, c.from);
    }
    case CommandKind::Swipe:
      if (auto e = arity(4, 5, "swipe X0 Y0 X1 Y1 [SECONDS]")) return e;
      if (auto e = point(1, c.from)) return e;
      if (auto e = point(3, c.to)) return e;
      // The default goes in first and is replaced only when a fifth argument is present. A
      // duration of 0 is valid: the runner then presses and releases without moves between.
      c.seconds = kDefaultSwipeSeconds;
      if (args == 5) {
        if (auto e = number(5, "SECONDS", c.seconds)) return e;
        if (c.seconds < 0) return "SECONDS of at least 0";
      }
      return std::nullopt;
    case CommandKind::SwipeObject: {
      if (auto e = arity(2, 3, "swipe-object NAME left|right|up|down [PIXELS]")) return e;
      c.name = w[1].text;
      const std::string& d = w[2].text;
      if (d == "left")
        c.direction = SwipeDirection::Left;
      else if (d == "right")
        c.direction = SwipeDirection::Right;
      else if (d == "up")
        c.direction = SwipeDirection::Up;
      else if (d == "down")
        c.direction = SwipeDirection::Down;
      else
        return "a direction left, right, up or down, not '" + d + "'";
      c.pixels = kDefaultSwipePixels;
      // The line has no word for the duration, so an object swipe always takes the default time.
      c.seconds = kDefaultSwipeSeconds;
      if (args == 3) {
        if (auto e = number(3, "PIXELS", c.pixels)) return e;
        // The direction word supplies the sign, so the length must be positive; a negative one
        // would reverse the drag.
        if (c.pixels <= 0) return "PIXELS above 0";
      }
      return std::nullopt;
    }
    case CommandKind::Click:
      if (auto e = arity(1, 1, "click NAME")) return e;
      c.name = w[1].text;
      return std::nullopt;
    case CommandKind::Dump:
      return arity(0, 0, "dump");
    case CommandKind::Screenshot:
      if (auto e = arity(1, 1, "screenshot FILE")) return e;
      c.name = w[1].text;
      return std::nullopt;
    case CommandKind::SetMode: {
      if (auto e = arity(1, 1, "set-mode PLAY|CLEAR|BONUS_CLEAR|REVIEW_CLEAR|FAILED|NEXT"))
        return e;
      // The position in kGameModeNames is the mode's value: CLEAR is at index 1 and gives mode 1.
      // Reordering that array would change what scripts set.
      for (size_t m = 0; m < std::size(kGameModeNames); ++m)
        if (w[1].text == kGameModeNames[m]) {
          c.mode = static_cast<int>(m);
          return std::nullopt;
        }
      return "a game mode PLAY, CLEAR, BONUS_CLEAR, REVIEW_CLEAR, FAILED or NEXT, not '" +
             w[1].text + "'";
    }
    case CommandKind::FrameTime:
      if (auto e = arity(1, 1, "dt SECONDS")) return e;
      if (auto e = number(1, "SECONDS", c.seconds)) return e;
      // Bound as --dt is: a frame time far below a thousandth of a frame makes a wait endless.
      if (!(c.seconds >= engine::Time::kMinDelta && c.seconds <= engine::Time::kMaxDelta + 1e-6f))
        return "SECONDS from 0.0001 to 1/3, not '" + w[1].text + "'";
      return std::nullopt;
    case CommandKind::Frame:
      return ReadPointerSteps(w, c);
    case CommandKind::Expect:
    case CommandKind::Until: {
      // Both commands share the condition syntax and differ only in the optional timeout. `expect`
      // gets the default seconds too, but the runner reads them only for `until`.
      bool until = c.kind == CommandKind::Until;
      if (auto e = until ? arity(3, 4, "until PATH OP VALUE [TIMEOUT]")
                         : arity(3, 3, "expect PATH OP VALUE"))
        return e;
      c.condition.path = w[1].text;
      // Refuses empty names in the path: .a, a. and a..b all fail here.
      if (c.condition.path.empty() || c.condition.path.front() == '.' ||
          c.condition.path.back() == '.' || c.condition.path.find("..") != std::string::npos)
        return "a PATH of dotted names, not '" + c.condition.path + "'";
      auto op = ParseCompareOp(w[2].text);
      if (!op || w[2].quoted) return "an operator == != < <= > >=, not '" + w[2].text + "'";
      c.condition.op = *op;
      // The quoted flag goes along with the text, so the condition parser can tell "5" from 5.
      c.condition.value = ParseConditionValue(w[3].text, w[3].quoted);
      // Judges operator and operand together, so an unsuitable pair is reported at its line before
      // any frame runs.
      if (auto e = CheckOperand(*op, c.condition.value)) return *e + ", not '" + w[3].text + "'";
      c.seconds = kDefaultUntilTimeout;
      if (until && args == 4) {
        if (auto e = number(4, "TIMEOUT", c.seconds)) return e;
        if (c.seconds <= 0) return "TIMEOUT above 0";
      }
      return std::nullopt;
    }
  }
  // Reached only by a kind that has a row in kKinds but no case above.
  return "a command";
}

// Shared by ParseScript and ParseScriptFile, so both refuse with the same words.
std::string TooLarge(std::string_view source) {
  return engine::Printable(source) + ": larger than " + engine::ByteSizeText(kMaxScriptBytes) +
         ", the most a script may hold";
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Gives "?" for a kind without a row in kKinds.
std::string_view CommandName(CommandKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

// While no command has been stored, each line is offered to ReadSetting first; the first command
// closes that phase for good. Empty text is valid and gives a script without commands.
ScriptParseResult ParseScript(std::string_view text, std::string_view source) {
  ScriptParseResult r;
  Script s;
  s.source = std::string(source);
  if (text.size() > kMaxScriptBytes) {
    r.error = TooLarge(s.source);
    return r;
  }
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of line 1.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  RunSettings probe;  // a setting after the first command is read only to name it
  int lineNo = 0;
  size_t pos = 0;
  // The bound is inclusive because pos equals the size after a final newline. That last, empty
  // line has no words and adds nothing; the loop leaves through the break below.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++lineNo;
    Line line;
    // Builds the whole message before passing it through Printable, so odd bytes in the source
    // name are escaped as well as those in the line.
    auto fail = [&](const std::string& what) {
      r.error = engine::Printable(s.source + ":" + std::to_string(lineNo) + ": expected " + what + ": " +
                          (line.text.empty() ? std::string(raw) : line.text));
    };
    if (auto e = SplitLine(raw, line)) {
      fail(*e);
      return r;
    }
    if (!line.words.empty() && s.commands.empty()) {
      // Three outcomes: no value means try the line as a command, an empty text means the setting
      // was stored, and any other text is an error.
      if (auto e = ReadSetting(line.words, s.settings)) {
        if (!e->empty()) {
          fail(*e);
          return r;
        }
        // Clearing the words keeps a setting that was read from being parsed again as a command
        // below.
        line.words.clear();
      }
    } else if (!line.words.empty() && ReadSetting(line.words, probe)) {
      // ReadSetting returns a value for malformed settings too, so `seed x` after a command is
      // reported as misplaced, not as a bad number.
      fail("run settings (" + line.words[0].text + ") before the first command");
      return r;
    }
    if (!line.words.empty()) {
      Command c;
      c.line = lineNo;
      c.text = line.text;
      if (auto e = ReadCommand(line.words, c)) {
        fail(*e);
        return r;
      }
      s.commands.push_back(std::move(c));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // The only place the script is set, so a result with an error has none.
  r.script = std::move(s);
  return r;
}

ScriptParseResult ParseScriptFile(const std::string& path) {
  engine::TextFileRead file = engine::ReadTextFile(path, kMaxScriptBytes);
  // The specific reasons are tested before the missing text, so an oversized file or a directory
  // does not get the general "cannot read" message.
  if (file.tooLarge) return {std::nullopt, TooLarge(path)};
  if (file.notRegular)
    return {std::nullopt, engine::Printable(path) + ": not a regular file, so not a script"};
  if (!file.text) return {std::nullopt, engine::Printable(path) + ": cannot read the script file"};
  return ParseScript(*file.text, path);
}

}  // namespace automation
