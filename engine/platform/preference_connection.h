#pragma once
// The SQLite connection behind a PreferenceStore, shared by the two halves of the store:
// preference_open.cpp opens and checks the file and makes the connection, preferences.cpp reads
// and writes values on it. Only those two files include this.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PreferenceStore::Impl {
  // One value as the table holds it. Other kinds than these two only reach a file through
  // another program; they read as no value of either type.
  struct Value {
    enum class Kind { Integer, Text, Other } kind = Kind::Other;
    long long integer = 0;
    std::string text;
  };
  // A write not yet committed: a value, a deletion (no value), or the deletion of every key.
  struct Change {
    std::string key;
    std::optional<Value> value;
    bool everything = false;
  };

  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string name;  // the file, or ":memory:", for log lines
  bool wal = false;
  bool warnIfEmpty = false;  // the file was there before the open: say so if it is still empty
  // Every value of the table, read whole at the open and kept up to date by every write, so a
  // read never touches the disk and a failed read can never pass for a missing key.
  std::map<std::string, Value, std::less<>> values;
  // The writes that have not committed, oldest first; the events among them are whole.
  std::vector<Change> unsaved;
  int eventDepth = 0;        // PreferenceTransactions alive on this store
  bool failing = false;      // the last commit failed (logged once until one succeeds)
  std::chrono::steady_clock::time_point failingSince;
  bool saidNotKept = false;  // the player has been told that progress is not being kept
  Notice notice = Notice::None;
  std::string written;       // what the commit being made changed, for its debug line
  long long commits = 0;     // transactions committed
  long long killAt = 0;      // tests: SIGKILL just before this commit (0: never)
  int failCommits = 0;       // tests: this many commits from now fail

  ~Impl() { Close(); }

  // --- the connection (preference_open.cpp) ---
  // The read-write connection to `file` with all its values read: ok, or why not; then
  // `notAStore` (when given) tells a file found damaged or foreign from one that could not
  // be used this time (an I/O error, a lock, a full disk).
  Status Open(const std::string& file, bool* notAStore = nullptr);
  // A fresh in-memory store in place of whatever was open.
  void OpenInMemory();
  void Close();
  std::string Message() const;
  bool Exec(const char* sql, int* rcOut = nullptr);
  // The statements every write uses; fails on a table that lacks our columns.
  Status Prepare();
  // Reads the whole table into `values`, every step checked.
  Status ReadAll();

  // --- values (preferences.cpp) ---
  // SQLite calls this as a transaction is about to commit; returning 0 lets it.
  static int OnCommit(void* self);
  void Write(Change change);
  void BeginEvent();
  void EndEvent();
  // Commits every unsaved write in one transaction; with `patient`, waits out another
  // program's lock for a while (closing), else not at all (a frame must not stall).
  bool Commit(bool patient = false);
  // The debug line of a commit is the save's journal: replaying the lines of a run gives what
  // the file holds (the crash-point sweep checks a killed run against it).
  void Committed();
  // How the unsaved writes show in that line: " key=value", " key=\"text\"", " -key", " -*".
  std::string Journal() const;
  static void BindKey(sqlite3_stmt* st, std::string_view key);
};

}  // namespace engine
