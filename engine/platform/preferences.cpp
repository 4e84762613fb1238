#include "engine/platform/preferences.h"

#include <sqlite3.h>

#include <signal.h>

#include <climits>
#include <cstdint>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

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

constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));"
    "PRAGMA user_version = 1;";

enum class OpenOutcome { Ok, NotAStore, Unusable };

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string TimeStamp() {
  std::time_t t = static_cast<std::time_t>(Platform::LocalNowSeconds());
  std::tm tm{};
  gmtime_r(&t, &tm);  // the count is already local time; formatting it as UTC adds no offset
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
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

  // Runs a one-row query and returns its first column as an integer.
  int QueryInt(const char* sql, int* rcOut) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int value = 0;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(st, 0);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(st);
    *rcOut = rc;
    return value;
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

  OpenOutcome Open(const std::string& file, std::string* why) {
    name = file;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      *why = Message();
      return OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_commit_hook(db, &Impl::OnCommit, this);

    // Reading the header is the first thing that touches the file: garbage shows up here.
    int version = QueryInt("PRAGMA user_version", &rc);
    if (rc != SQLITE_OK) {
      *why = Message();
      return IsDamage(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
    }
    if (version != 0 && version != kSchemaVersion) {
      *why = "schema version " + std::to_string(version) + ", expected " +
             std::to_string(kSchemaVersion);
      return OpenOutcome::NotAStore;
    }
    int tables = QueryInt("SELECT count(*) FROM sqlite_schema", &rc);
    if (rc != SQLITE_OK) {
      *why = Message();
      return IsDamage(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
    }
    if (version == 0 && tables != 0) {
      *why = "a database of another program (tables, but no schema version)";
      return OpenOutcome::NotAStore;
    }
    if (version != 0) {
      sqlite3_stmt* st = nullptr;
      rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
      std::string verdict;
      if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      rc = sqlite3_finalize(st);
      if (verdict != "ok") {
        *why = verdict.empty() ? Message() : "damaged (" + verdict + ")";
        return IsDamage(rc) || !verdict.empty() ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
      }
    }

    // A file of ours is checked completely before anything is changed in it: a file that turns
    // out not to be ours is moved aside exactly as it was.
    bool prepared = false;
    if (version == kSchemaVersion) {
      if (!Prepare(why)) return OpenOutcome::NotAStore;
      prepared = true;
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

    if (version == 0) {
      if (!Exec("BEGIN IMMEDIATE", &rc) || !Exec(kCreateSchema, &rc) || !Exec("COMMIT", &rc)) {
        *why = Message();
        Exec("ROLLBACK");
        return IsDamage(rc) ? OpenOutcome::NotAStore : OpenOutcome::Unusable;
      }
    }

    if (!prepared && !Prepare(why)) return OpenOutcome::Unusable;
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

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>()), path_(file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string why;
  OpenOutcome outcome = impl_->Open(file.string(), &why);
  if (outcome == OpenOutcome::NotAStore) {
    impl_->Close();
    fs::path aside = file;
    aside += ".broken-" + TimeStamp();
    for (int n = 2; fs::exists(aside, ec); ++n) {
      aside = file;
      aside += ".broken-" + TimeStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
      log::Error("preferences ", file.string(), ": not a preference store (", why,
                 ") and it cannot be moved aside (", ec.message(),
                 "); progress is kept in memory only");
      impl_->OpenInMemory();
      return;
    }
    // The log and index files belong to the damaged file; they go with it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      fs::path side = file;
      side += suffix;
      if (!fs::exists(side, ec)) continue;
      fs::path sideAside = aside;
      sideAside += suffix;
      fs::rename(side, sideAside, ec);
    }
    movedAside_ = aside;
    log::Error("preferences ", file.string(), ": not a preference store (", why,
               "); moved aside to ", aside.string(), " and starting a fresh store");
    outcome = impl_->Open(file.string(), &why);
  }
  if (outcome != OpenOutcome::Ok) {
    log::Error("preferences ", file.string(), ": cannot be opened (", why,
               "); progress is kept in memory only");
    impl_->OpenInMemory();
  }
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

void Preferences::Open(const std::filesystem::path& file) {
  Current().reset();  // one connection to a file at a time, even when reopening the same one
  Current() = std::make_unique<PreferenceStore>(file);
}

void Preferences::OpenInMemory() {
  Current().reset();
  Current() = std::make_unique<PreferenceStore>();
}

void Preferences::Close() {
  Current().reset();
}

}  // namespace engine
