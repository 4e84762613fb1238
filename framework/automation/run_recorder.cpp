/*
 * Writes a run as lines of text: settings first through Header, then one record per frame through
 * Frame. Frames without pointer events are only counted in idle_ and come out as a single line
 * once the frame time changes, an event arrives or Finish is called. The last written frame time
 * is kept in dt_, so it is repeated only on a change.
 */
#include "framework/automation/run_recorder.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "engine/core/time.h"
#include "engine/platform/preferences.h"

namespace automation {
namespace {

// Frames are written out at least this often, so a crash leaves most of the run on disk.
constexpr long long kFlushLines = 120;

}  // namespace

// The stream is held by reference and must outlive the recorder, whose destructor still writes to
// it.
RunRecorder::RunRecorder(std::ostream& out) : out_(out) {}

RunRecorder::~RunRecorder() { Finish(); }

std::string RunRecorder::Word(std::string_view text) {
  // An empty word needs quotes to be visible at all, and a leading quote would look like the start
  // of a quoted one. A quote further in, as in a"b, may stay bare.
  bool bare = !text.empty() && text.front() != '"';
  for (char ch : text)
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '#' || ch == '\\') bare = false;
  return bare ? std::string(text) : Quoted(text);
}

std::string RunRecorder::Quoted(std::string_view text) {
  std::string q = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') q += '\\';
    q += ch;
  }
  return q + '"';
}

std::string RunRecorder::Number(float v) {
  char buf[32];
#ifdef __cpp_lib_to_chars
  // Gives the shortest digits that read back as the same float, so 0.1f is written as 0.1. The
  // buffer gets no terminating zero, hence the string is built up to end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
#else
  // A standard library without floating-point to_chars (the web build's): the fewest digits
  // that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

void RunRecorder::Header(const RunSettings& s, std::string_view note) {
  size_t start = 0;
  // Every line of the note gets its own "# ", so no part of it stands as a command. An empty note
  // still writes one such line.
  while (start <= note.size()) {
    size_t nl = note.find('\n', start);
    std::string_view line = note.substr(start, nl == std::string_view::npos ? nl : nl - start);
    out_ << "# " << line << '\n';
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (s.seed) out_ << "seed " << *s.seed << '\n';
  if (!s.stageFile.empty()) out_ << "stage-file " << Word(s.stageFile) << '\n';
  if (!s.lang.empty()) out_ << "lang " << s.lang << '\n';
  for (const std::string& sw : s.switches) out_ << "switch " << sw << '\n';
  if (s.ownSave) out_ << "fresh-save\n";
  for (const SavedPref& p : s.prefs) {
    out_ << "pref " << Word(p.key) << ' ';
    // Text is always quoted here, even a plain word, so the text "5" stays distinct from the
    // number 5.
    if (p.number)
      out_ << *p.number << '\n';
    else
      out_ << Quoted(p.text) << '\n';
  }
  out_.flush();
}

// Writes the waiting quiet frames as one line: "frame" for one, "frames 5" for five. Resetting the
// count makes a second call harmless.
void RunRecorder::FlushIdle() {
  if (idle_ == 1) out_ << "frame\n";
  if (idle_ > 1) out_ << "frames " << idle_ << '\n';
  if (idle_ > 0) ++lines_;
  idle_ = 0;
}

void RunRecorder::Frame(float dt, const std::vector<engine::Pointer::Event>& events) {
  // What the engine makes of the frame time: a dt line takes no more and nothing at all.
  if (!(dt > 1e-6f)) dt = 1e-6f;
  if (dt > engine::Time::kMaxDelta) dt = engine::Time::kMaxDelta;
  // The waiting frames ran with the old time, so they must be written before the new dt line.
  // Three quiet frames at 0.016 followed by one at 0.02 give "frames 3", then "dt 0.02". The first
  // frame always writes a dt line, because dt_ is still empty.
  if (!dt_ || *dt_ != dt) {
    FlushIdle();
    out_ << "dt " << Number(dt) << '\n';
    ++lines_;
    dt_ = dt;
  }
  if (events.empty()) {
    ++idle_;
  } else {
    // Earlier quiet frames go out first, or the events would land too early in the run.
    FlushIdle();
    out_ << "frame";
    for (const engine::Pointer::Event& e : events) {
      using K = engine::Pointer::Event::Kind;
      out_ << (e.kind == K::Down ? " down " : e.kind == K::Move ? " move " : " up ")
           << Number(e.p.x) << ' ' << Number(e.p.y);
    }
    out_ << '\n';
    ++lines_;
  }
  // Lines are counted, not frames: a quiet stretch of 500 frames adds one.
  if (lines_ >= kFlushLines) {
    out_.flush();
    lines_ = 0;
  }
}

// May be called before the destructor does so again, since no frames are then left waiting.
void RunRecorder::Finish() {
  FlushIdle();
  out_.flush();
}

std::vector<SavedPref> SnapshotPreferences() {
  std::vector<SavedPref> out;
  engine::PreferenceStore& store = engine::Preferences::Store();
  for (const std::string& key : store.Keys()) {
    SavedPref p;
    p.key = key;
    // Exactly one of text and number is filled. Header relies on this, taking a missing number to
    // mean text.
    if (store.HoldsText(key))
      p.text = store.GetString(key);
    else
      p.number = store.GetInt(key);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace automation
