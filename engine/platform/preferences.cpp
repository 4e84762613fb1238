#include "engine/platform/preferences.h"

#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/preference_file_check.h"

// Storage layout (docs/save-data.md is the player's side of this):
//
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       value NOT NULL CHECK (typeof(value) IN ('integer', 'text')))
//   PRAGMA user_version = 1
//
// The value column has no declared type, so SQLite keeps each value in the storage class it
// was written with: an integer preference is an INTEGER, a string preference is TEXT, and
// typeof(value) is the one place the type lives. A different user_version, or tables of some
// other program, make the file "not ours": it is moved aside, never altered.
//
// Durability: the database runs in WAL mode with synchronous=FULL, so every write outside an
// event is its own transaction whose commit is synced to the log before the call returns. A
// kill or a power cut after a setter returned cannot lose that value. A PreferenceTransaction
// holds one event's writes in one transaction (BEGIN IMMEDIATE ... COMMIT), synced once at its
// end. Save() checkpoints the log into the main file (and empties the log), which also keeps
// the log from growing without bound.

namespace engine {
namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));"
    "PRAGMA user_version = 1;";

enum class OpenOutcome { Ok, NotAStore, Unusable };

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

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
  int eventDepth = 0;      // PreferenceTransactions alive on this store
  long long commits = 0;   // transactions committed
  long long killAt = 0;    // tests: SIGKILL just before this commit (0: never)
  std::string written;     // what the open transaction changed, for the debug line at commit

  // SQLite calls this as a transaction is about to commit; returning 0 lets it.
  static int OnCommit(void* self) {
    auto* impl = static_cast<Impl*>(self);
    if (++impl->commits == impl->killAt) raise(SIGKILL);
    return 0;
  }

  // The debug line of a commit is the save's journal: replaying the lines of a run gives what
  // the file holds (the crash-point sweep checks a killed run against it).
  void Committed() {
    log::Debug("preferences ", name, ": committed", written);
    written.clear();
  }

  void BeginEvent() {
    if (eventDepth++ > 0 || !db) return;
    if (!Exec("BEGIN IMMEDIATE"))
      log::Error("preferences ", name, ": cannot start a transaction (", Message(),
                 "); this event's writes commit one by one");
  }

  void EndEvent() {
    if (--eventDepth > 0 || !db || sqlite3_get_autocommit(db)) return;
    if (!Exec("COMMIT")) {
      log::Error("preferences ", name, ": cannot commit this event's writes (", Message(),
                 "); none of them are kept");
      Exec("ROLLBACK");
      written.clear();
      return;
    }
    Committed();
  }

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &has, &del, &delAll, &keys}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool Exec(const char* sql, int* rcOut = nullptr) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rcOut) *rcOut = rc;
    return rc == SQLITE_OK;
  }

  bool Prepare(std::string* why) {
    struct Prepared {
      sqlite3_stmt** slot;
      const char* sql;
    };
    for (const Prepared& p : {
             Prepared{&get, "SELECT value FROM prefs WHERE key = ?1"},
             Prepared{&set,
                      "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
             Prepared{&has, "SELECT 1 FROM prefs WHERE key = ?1"},
             Prepared{&del, "DELETE FROM prefs WHERE key = ?1"},
             Prepared{&delAll, "DELETE FROM prefs"},
             Prepared{&keys, "SELECT key FROM prefs ORDER BY key"},
         }) {
      if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) !=
          SQLITE_OK) {
        // A version-1 file whose table lacks our columns was changed by someone else.
        *why = "unexpected layout: " + Message();
        return false;
      }
    }
    return true;
  }

  // The read-write connection. The header check and the schema's creation run in one write
  // transaction (BEGIN IMMEDIATE), so a second process opening a new file at the same moment
  // waits and then finds the finished schema, never a half-made one.
  OpenOutcome Open(const std::string& file, std::string* why) {
    name = file;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      *why = Message();
      return OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_commit_hook(db, &Impl::OnCommit, this);
    // Until the file is known to be ours, closing must not copy its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (!Exec("BEGIN IMMEDIATE", &rc)) {
      *why = Message();
      return IsDamage(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
    }
    // Under the write lock an empty file is no longer one that another process is making.
    std::error_code ec;
    if (warnIfEmpty && std::filesystem::file_size(file, ec) == 0 && !ec &&
        !std::filesystem::exists(file + "-wal", ec))
      log::Warn("preferences ", file, ": the file is empty (0 bytes, as an interrupted write or ",
                "a power cut leaves it); starting a fresh store");
    warnIfEmpty = false;
    prefs_file::Checked checked = prefs_file::CheckSchema(db);
    if (checked.verdict == prefs_file::Verdict::Ours && checked.version == 0 &&
        !Exec(kCreateSchema, &rc)) {
      checked = {IsDamage(rc) ? prefs_file::Verdict::NotAStore : prefs_file::Verdict::Unusable, 0,
                 Message()};
    }
    if (checked.verdict != prefs_file::Verdict::Ours) {
      *why = checked.why;
      Exec("ROLLBACK");
      return checked.verdict == prefs_file::Verdict::NotAStore ? OpenOutcome::NotAStore
                                                               : OpenOutcome::Unusable;
    }
    if (!Exec("COMMIT", &rc)) {
      *why = Message();
      Exec("ROLLBACK");
      return IsDamage(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
    }

    if (file != ":memory:") {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        wal = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
      sqlite3_finalize(st);
      if (!wal)
        log::Warn("preferences ", file,
                  ": write-ahead log unavailable; every write still syncs the file itself");
    }
    Exec("PRAGMA synchronous = FULL");
    if (!Prepare(why)) return OpenOutcome::Unusable;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ok;
  }

  void OpenInMemory() {
    Close();
    std::string why;
    if (Open(":memory:", &why) != OpenOutcome::Ok)
      log::Error("preferences: even an in-memory store failed to open: ", why);
  }

  // Runs a statement that returns no rows; logs a failure naming the key. `change` is how the
  // journal line shows it: " key=value", " -key".
  bool Run(sqlite3_stmt* st, std::string_view what, std::string_view key,
           const std::string& change) {
    if (!st) return false;
    int rc = sqlite3_step(st);
    bool ok = rc == SQLITE_DONE;
    if (!ok) log::Error("preferences ", name, ": cannot ", what, " key '", key, "': ", Message());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (ok) {
      written += change;
      if (sqlite3_get_autocommit(db)) Committed();
    }
    return ok;
  }

  static void BindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }
};

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {
  impl_->OpenInMemory();
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file, SaveMode mode)
    : impl_(std::make_unique<Impl>()), path_(file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string where = "preferences " + file.string();
  if (mode == SaveMode::MemoryOnly) {
    LoadCopyOf(file);
    return;
  }
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // A save that cannot be written is played from a copy: the progress shows, and stays as saved.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (fs::is_directory(folder, ec) && !fs::is_symlink(file, ec) &&
      (::access(folder.c_str(), W_OK) != 0 ||
       (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0))) {
    log::Error(where, ": the save is read-only; playing with the saved progress, "
               "but progress will not be kept");
    LoadCopyOf(file);
    notice_ = Notice::ReadOnly;
    return;
  }

  // The game writes its progress where it finds it, never through a link to somewhere else.
  if (fs::is_symlink(file, ec)) {
    log::Error(where, ": is a symbolic link (to ", fs::read_symlink(file, ec).string(),
               "); the save is not followed through links; progress is kept in memory only");
    impl_->OpenInMemory();
    notice_ = Notice::Link;
    return;
  }
  impl_->warnIfEmpty = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;

  // The file is checked read-only first, so one that is not ours is moved aside as it was.
  prefs_file::Inspection found = prefs_file::Inspect(file);
  std::string why = found.checked.why;
  OpenOutcome outcome = OpenOutcome::Unusable;
  if (found.checked.verdict == prefs_file::Verdict::Ours) outcome = impl_->Open(file.string(), &why);
  if (found.checked.verdict == prefs_file::Verdict::NotAStore) outcome = OpenOutcome::NotAStore;
  if (outcome == OpenOutcome::NotAStore) {
    impl_->Close();
    // Found damaged only by the read-write check: read what it still holds before moving it.
    if (found.checked.verdict != prefs_file::Verdict::NotAStore) found = prefs_file::Inspect(file);
    if (!found.hadShm) fs::remove(file.string() + "-shm", ec);  // made by the check itself
    std::optional<fs::path> aside = prefs_file::MoveAside(file, ec);
    if (!aside) {
      log::Error(where, ": not a preference store (", why, ") and it cannot be moved aside (",
                 ec.message(), "); progress is kept in memory only");
      impl_->OpenInMemory();
      notice_ = Notice::Unusable;
      return;
    }
    movedAside_ = aside;
    log::Error(where, ": not a preference store (", why, "); moved aside to ", aside->string(),
               " and starting a fresh store");
    outcome = impl_->Open(file.string(), &why);
    if (outcome == OpenOutcome::Ok) RestoreSalvaged(found);
  }
  if (outcome != OpenOutcome::Ok) {
    log::Error(where, ": cannot be opened (", why, "); progress is kept in memory only");
    impl_->OpenInMemory();
    notice_ = Notice::Unusable;
    return;
  }
  keepsProgress_ = true;
}

void PreferenceStore::LoadCopyOf(const std::filesystem::path& file) {
  impl_->OpenInMemory();
  const std::string where = "preferences " + file.string();
  if (std::filesystem::is_symlink(file)) {
    log::Error(where, ": is a symbolic link; not read, starting from a fresh store in memory");
    return;
  }
  prefs_file::Inspection found = prefs_file::Inspect(file, true);
  if (found.checked.verdict != prefs_file::Verdict::Ours) {
    log::Error(where, ": cannot be read (", found.checked.why,
               "); starting from a fresh store in memory");
    return;
  }
  WriteAll(found.salvaged);
}

void PreferenceStore::WriteAll(const std::vector<prefs_file::SavedValue>& values) {
  PreferenceTransaction all(*this);
  for (const prefs_file::SavedValue& v : values) {
    if (v.integer)
      SetInt(v.key, static_cast<int>(*v.integer));
    else
      SetString(v.key, v.text);
  }
}

void PreferenceStore::RestoreSalvaged(const prefs_file::Inspection& found) {
  if (found.checked.version != prefs_file::kSchemaVersion) return;  // nothing of ours to read
  const std::string where = "preferences " + path_.string();
  WriteAll(found.salvaged);
  std::string keys;
  for (const prefs_file::SavedValue& v : found.salvaged) keys += (keys.empty() ? "" : ", ") + v.key;
  if (!found.salvaged.empty())
    log::Info(where, ": recovered ", found.salvaged.size(), " values from the damaged file (",
              keys, ")");
  std::string lost;
  for (const std::string& k : found.invalid) lost += (lost.empty() ? "" : ", ") + k;
  if (!found.invalid.empty())
    log::Error(where, ": not recovered: ", found.invalid.size(), " rows without a valid value (",
               lost, ")");
  if (!found.readToEnd)
    log::Error(where, ": not recovered: the rest of the damaged file could not be read",
               found.salvaged.empty() ? " (no value at all)" : "");
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int def) const {
  sqlite3_stmt* st = impl_->get;
  if (!st) return def;
  Impl::BindKey(st, key);
  int result = def;
  if (sqlite3_step(st) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 0);
      if (v >= INT_MIN && v <= INT_MAX)
        result = static_cast<int>(v);
      else
        log::Error("preferences ", impl_->name, ": key '", key, "' holds ", v,
                   ", expected a 32-bit integer; using ", def);
    } else {
      log::Warn("preferences ", impl_->name, ": key '", key,
                "' holds a string, expected an integer; using ", def);
    }
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  sqlite3_stmt* st = impl_->get;
  if (!st) return std::string(def);
  Impl::BindKey(st, key);
  std::string result(def);
  if (sqlite3_step(st) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      result.assign(text, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    } else {
      log::Warn("preferences ", impl_->name, ": key '", key,
                "' holds an integer, expected a string; using \"", def, "\"");
    }
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return result;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* st = impl_->set;
  if (!st) return;
  Impl::BindKey(st, key);
  sqlite3_bind_int(st, 2, value);
  impl_->Run(st, "write", key, log::Format(' ', key, '=', value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* st = impl_->set;
  if (!st) return;
  Impl::BindKey(st, key);
  sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  impl_->Run(st, "write", key, log::Format(' ', key, "=\"", value, '"'));
}

bool PreferenceStore::HoldsText(std::string_view key) const {
  sqlite3_stmt* st = impl_->get;
  if (!st) return false;
  Impl::BindKey(st, key);
  bool text = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return text;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  sqlite3_stmt* st = impl_->has;
  if (!st) return false;
  Impl::BindKey(st, key);
  bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* st = impl_->del;
  if (!st) return;
  Impl::BindKey(st, key);
  impl_->Run(st, "delete", key, log::Format(" -", key));
}

void PreferenceStore::DeleteAll() {
  impl_->Run(impl_->delAll, "delete", "*", " -*");
}

void PreferenceStore::Save() {
  if (!impl_->db || !impl_->wal) return;  // without a log every write already is in the file
  int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    log::Error("preferences ", impl_->name, ": checkpoint failed: ", impl_->Message());
}

long long PreferenceStore::commits() const {
  return impl_->commits;
}

void PreferenceStore::TestOnlyKillBeforeCommit(int n) {
  impl_->killAt = impl_->commits + n;
}

PreferenceTransaction::PreferenceTransaction(PreferenceStore& store) : store_(store) {
  store_.impl_->BeginEvent();
}

PreferenceTransaction::~PreferenceTransaction() {
  store_.impl_->EndEvent();
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> out;
  sqlite3_stmt* st = impl_->keys;
  if (!st) return out;
  while (sqlite3_step(st) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  sqlite3_reset(st);
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

PreferenceStore& Preferences::Store() {
  auto& s = Current();
  if (!s) s = std::make_unique<PreferenceStore>();
  return *s;
}

void Preferences::Open(const std::filesystem::path& file, SaveMode mode) {
  Current().reset();  // one connection to a file at a time, even when reopening the same one
  Current() = std::make_unique<PreferenceStore>(file, mode);
}

void Preferences::OpenInMemory() {
  Current().reset();
  Current() = std::make_unique<PreferenceStore>();
}

void Preferences::Close() {
  Current().reset();
}

}  // namespace engine
