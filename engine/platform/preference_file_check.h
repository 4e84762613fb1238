#pragma once
// Checking a preference file found on disk without changing it, and what becomes of one that is
// not a store of ours: the values that can still be read from it, and moving it aside together
// with its -wal and -shm exactly as they were found.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::prefs_file {

inline constexpr int kSchemaVersion = 1;

enum class Verdict {
  Ours,       // a store of ours, or no file yet (version 0 and no tables: a new file)
  NotAStore,  // garbage, damaged, another version or another program's database
  Unusable,   // cannot be read this time (permissions, a folder, an I/O error, a page unread)
};

struct Checked {
  Verdict verdict = Verdict::Ours;
  int version = 0;  // the file's user_version (0: new, when Ours)
  std::string why;  // for the log, when not Ours
};

// Checks the schema version, the tables, the layout of ours and SQLite's full integrity check
// on an open connection, all inside the caller's transaction (one snapshot of the file).
Checked CheckSchema(sqlite3* db);

// One value read out of a damaged store.
struct SavedValue {
  std::string key;
  std::optional<int64_t> integer;  // empty: a text value
  std::string text;
};

struct Inspection {
  Checked checked;
  // When NotAStore but our version: the valid rows that could still be read, the keys of rows
  // that were read but hold no valid value, and whether the scan reached the end of the table.
  std::vector<SavedValue> salvaged;
  std::vector<std::string> invalid;
  bool readToEnd = false;
  // Whether the -shm was there before the check (a read-only connection makes one; it is left
  // in place, as other connections may be using it, unless the file is moved aside).
  bool hadShm = false;
};

// Opens `file` read-only (a symbolic link is refused), never checkpoints its log, and leaves the
// file and its -wal as found. A file that does not exist or is empty is Ours: nothing to check.
// With `readValues`, a store of ours gives all its values in `salvaged` as well.
Inspection Inspect(const std::filesystem::path& file, bool readValues = false);

// Renames `file` to FILE.broken-YYYYMMDD-HHMMSS (-2, -3 ... when taken) and its -wal, -shm and
// -journal along, untouched; returns the new name, or empty with `ec` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::error_code& ec);

}  // namespace engine::prefs_file
