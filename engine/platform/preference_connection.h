#pragma once
// The SQLite connection behind a PreferenceStore, shared by the two halves of the store:
// preference_open.cpp opens and checks the file and makes the connection, preferences.cpp reads
// and writes values on it. Only those two files include this.
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* keys = nullptr;
  std::string name;  // the file, or ":memory:", for log lines
  bool wal = false;
  bool warnIfEmpty = false;  // the file was there before the open: say so if it is still empty
  int eventDepth = 0;        // PreferenceTransactions alive on this store
  long long commits = 0;     // transactions committed
  long long killAt = 0;      // tests: SIGKILL just before this commit (0: never)
  std::string written;       // what the open transaction changed, for the debug line at commit

  ~Impl() { Close(); }

  // --- the connection (preference_open.cpp) ---
  // The read-write connection to `file`: ok, or why not; then `notAStore` (when given) tells a
  // file that is not a store of ours from one that cannot be used at all.
  Status Open(const std::string& file, bool* notAStore = nullptr);
  // A fresh in-memory store in place of whatever was open.
  void OpenInMemory();
  void Close();
  std::string Message() const;
  bool Exec(const char* sql, int* rcOut = nullptr);
  // The statements every read and write uses; fails on a table that lacks our columns.
  Status Prepare();

  // --- values (preferences.cpp) ---
  // SQLite calls this as a transaction is about to commit; returning 0 lets it.
  static int OnCommit(void* self);
  // The debug line of a commit is the save's journal: replaying the lines of a run gives what
  // the file holds (the crash-point sweep checks a killed run against it).
  void Committed();
  void BeginEvent();
  void EndEvent();
  // Runs a statement that returns no rows; logs a failure naming the key. `change` is how the
  // journal line shows it: " key=value", " -key".
  bool Run(sqlite3_stmt* st, std::string_view what, std::string_view key,
           const std::string& change);
  static void BindKey(sqlite3_stmt* st, std::string_view key);
};

}  // namespace engine
