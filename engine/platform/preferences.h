#pragma once
// The persistent key/value preference store: int and string values in one SQLite database file.
//
// The whole table is read when the store opens and kept in memory, so reading a value never
// touches the disk. Every write reaches the database at once (its own transaction), so a crash
// or a kill loses nothing that had committed; the writes of one game event are grouped into one
// transaction (PreferenceTransaction), so a crash keeps all of them or none. A commit that
// cannot be made (another program holds the file, a disk error) is kept, whole, and tried again
// without holding up the frame. Save() is an explicit durability checkpoint. Keys and values
// are bound parameters, never spliced into SQL. A file found damaged or foreign is checked
// read-only, the values it still holds are carried into a fresh store, and it is moved aside
// under a time-stamped name exactly as found; one that only fails to be read or written this
// time is left alone and played from a copy: the game always starts.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace prefs_file {
struct Inspection;
struct SavedValue;
}

// How a store uses its file: Write keeps every change in it; MemoryOnly plays with a copy of
// what the file holds and never writes to it (a second game on the same save, a read-only one).
enum class SaveMode { Write, MemoryOnly };

class PreferenceStore {
 public:
  // Opens or creates the store. Never fails: a damaged file is moved aside (logged); a save
  // that can be read but not written (a read-only folder or file, a full disk, an error that
  // does not pass) is played from a copy in memory (logged); one that cannot be read, or an
  // unusable location, falls back to an empty in-memory store (logged). Read errors are tried
  // again before any of that.
  explicit PreferenceStore(const std::filesystem::path& file, SaveMode mode = SaveMode::Write);
  // An in-memory store (tests, --data-dir unusable).
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Whether the key holds a string (false for an integer or no value).
  bool HoldsText(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();
  std::vector<std::string> Keys() const;
  const std::filesystem::path& path() const { return path_; }
  // False when this run's changes stay in memory (MemoryOnly, read-only, unusable location).
  bool keepsProgress() const { return keepsProgress_; }
  // Why progress that was meant to be kept will not be, for the player's screen: given once,
  // None afterwards. NotKept may also come up later in the run, when writes stop committing.
  enum class Notice { None, ReadOnly, Link, Unusable, Unreadable, NotKept, NoLock };
  Notice TakeNotice();
  // A reason from outside the store (the folder's one-writer lock) for the player's screen.
  void Tell(Notice why);
  // The file a damaged store was moved to at open, if any.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // Transactions this store has committed: one per write outside an event, one per event.
  long long commits() const;
  // Writes that have not committed yet (another program holds the file, a disk error): kept
  // in memory, whole event by whole event, and tried again by KeepTrying.
  bool hasUnsaved() const;
  void KeepTrying();
  // Tests only: the next n commits fail (as a disk error at the sync would make them).
  void TestOnlyFailCommits(int n);
  // Tests only: the process kills itself (SIGKILL) just before the nth commit from now, the
  // way a crash at that sync point would end it.
  void TestOnlyKillBeforeCommit(int n);

 private:
  friend class PreferenceTransaction;
  // Writes what could be read from a damaged file into this fresh store, and logs it.
  void RestoreSalvaged(const prefs_file::Inspection& found);
  // Writes saved values in one transaction.
  void WriteAll(const std::vector<prefs_file::SavedValue>& values);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  std::optional<std::filesystem::path> movedAside_;
  bool keepsProgress_ = false;
  // Fills this in-memory store with the values of `file`, leaving the file as it is; false
  // (logged) when they cannot be read.
  bool LoadCopyOf(const std::filesystem::path& file);
  // Plays from a copy of `file` and tells the player `why`, or Unreadable when even the copy
  // cannot be read.
  void PlayFromCopy(const std::filesystem::path& file, Notice why);
};

// The process-wide store that the game's static data uses. Until Open is called, an
// in-memory store serves.
class Preferences {
 public:
  static PreferenceStore& Store();
  // Opens the store at `file`, replacing the current one.
  static void Open(const std::filesystem::path& file, SaveMode mode = SaveMode::Write);
  // Replaces the current store by a fresh in-memory one.
  static void OpenInMemory();
  static void Close();

  static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
  static std::string GetString(std::string_view key, std::string_view def = "") {
    return Store().GetString(key, def);
  }
  static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
  static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void Save() { Store().Save(); }
};

// One game event's writes (a booked clear, a draw, a prize) as one transaction: the setters
// called while it lives still write at once but commit together when it ends, so a crash in
// between leaves all of them or none. Nested ones join the outermost. It must not outlive the
// store it was opened on.
//
//   { engine::PreferenceTransaction event;  // on the process store
//     SetCoinCount(...); SetNowLevel(...); }  // committed here
class PreferenceTransaction {
 public:
  explicit PreferenceTransaction(PreferenceStore& store = Preferences::Store());
  ~PreferenceTransaction();
  PreferenceTransaction(const PreferenceTransaction&) = delete;
  PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

 private:
  PreferenceStore& store_;
};

}  // namespace engine
