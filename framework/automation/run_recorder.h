#pragma once
// Writes a run as a script that replays it (--record FILE, docs/scripting.md): the run settings
// first (the seed, the stage file, the language, the switches and the save the run started from),
// then every frame with its frame time and the pointer events the game saw in it. `--script FILE`
// plays the recording headless to the same state, frame for frame:
//
//   RunRecorder rec(out);
//   rec.Header(settings, "a note for the reader");
//   each frame: rec.Frame(dt, engine::Pointer::Queued());   // before the frame runs
//   rec.Finish();                                             // writes what is still pending
//
// Frames without events at one frame time are written as one `frames N`; a frame time that
// changes gets a `dt` line; a frame with events is a `frame` line listing them in order.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/automation/script.h"
#include "engine/core/pointer.h"

namespace automation {

class RunRecorder {
 public:
  explicit RunRecorder(std::ostream& out);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Comment lines (`note`, one line each) and the run settings.
  void Header(const RunSettings& settings, std::string_view note);
  // One frame about to run with this frame time and these queued events.
  void Frame(float dt, const std::vector<engine::Pointer::Event>& events);
  // Writes the frames still pending and flushes; further frames continue the recording.
  void Finish();

  // A word as a script reads it back: bare when it can be, else quoted with \" and \\.
  static std::string Word(std::string_view text);
  // Always quoted: a `pref` text value.
  static std::string Quoted(std::string_view text);
  // The shortest text that reads back as exactly this float.
  static std::string Number(float v);

 private:
  void FlushIdle();

  std::ostream& out_;
  std::optional<float> dt_;  // the frame time the script has set
  long long idle_ = 0;       // frames without events not written yet
  long long lines_ = 0;
};

// The preference store's values, in key order, as `pref` settings record them.
std::vector<SavedPref> SnapshotPreferences();

}  // namespace automation
