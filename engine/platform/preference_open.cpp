// Opening a preference store: where the file may be written, checking what is there, moving a
// file that is not ours aside with what could be read from it, and making the connection.
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/preference_connection.h"
#include "engine/platform/preference_file_check.h"
#include "engine/platform/preferences.h"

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
// The connection runs in WAL mode with synchronous=FULL (preferences.cpp says what that gives).

namespace engine {
namespace {

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text')));"
    "PRAGMA user_version = 1;";

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

void PreferenceStore::Impl::Close() {
  for (sqlite3_stmt** s : {&get, &set, &has, &del, &delAll, &keys}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db) sqlite3_close(db);
  db = nullptr;
}

std::string PreferenceStore::Impl::Message() const {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool PreferenceStore::Impl::Exec(const char* sql, int* rcOut) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rcOut) *rcOut = rc;
  return rc == SQLITE_OK;
}

Status PreferenceStore::Impl::Prepare() {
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
      return Status::Failed("unexpected layout: " + Message());
    }
  }
  return {};
}

// The read-write connection. The header check and the schema's creation run in one write
// transaction (BEGIN IMMEDIATE), so a second process opening a new file at the same moment
// waits and then finds the finished schema, never a half-made one.
Status PreferenceStore::Impl::Open(const std::string& file, bool* notAStore) {
  auto fail = [&](bool damaged, std::string why) {
    if (notAStore) *notAStore = damaged;
    return Status::Failed(std::move(why));
  };
  name = file;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(false, Message());
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_commit_hook(db, &PreferenceStore::Impl::OnCommit, this);
  // Until the file is known to be ours, closing must not copy its log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (!Exec("BEGIN IMMEDIATE", &rc)) return fail(IsDamage(rc), Message());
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
    Exec("ROLLBACK");
    return fail(checked.verdict == prefs_file::Verdict::NotAStore, checked.why);
  }
  if (!Exec("COMMIT", &rc)) {
    std::string why = Message();
    Exec("ROLLBACK");
    return fail(IsDamage(rc), why);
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
  if (Status prepared = Prepare(); !prepared.ok()) return fail(false, prepared.why());
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

void PreferenceStore::Impl::OpenInMemory() {
  Close();
  if (const Status opened = Open(":memory:"); !opened.ok())
    log::Error("preferences: even an in-memory store failed to open: ", opened.why());
}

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
    log::Error(where,
               ": the save is read-only; playing with the saved progress, "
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
  bool notAStore = found.checked.verdict == prefs_file::Verdict::NotAStore;
  Status opened = found.checked.verdict == prefs_file::Verdict::Ours
                      ? impl_->Open(file.string(), &notAStore)
                      : Status::Failed(found.checked.why);
  if (notAStore) {
    impl_->Close();
    // Found damaged only by the read-write check: read what it still holds before moving it.
    if (found.checked.verdict != prefs_file::Verdict::NotAStore) found = prefs_file::Inspect(file);
    if (!found.hadShm) fs::remove(file.string() + "-shm", ec);  // made by the check itself
    std::optional<fs::path> aside = prefs_file::MoveAside(file, ec);
    if (!aside) {
      log::Error(where, ": not a preference store (", opened.why(),
                 ") and it cannot be moved aside (", ec.message(),
                 "); progress is kept in memory only");
      impl_->OpenInMemory();
      notice_ = Notice::Unusable;
      return;
    }
    movedAside_ = aside;
    log::Error(where, ": not a preference store (", opened.why(), "); moved aside to ",
               aside->string(), " and starting a fresh store");
    opened = impl_->Open(file.string());
    if (opened.ok()) RestoreSalvaged(found);
  }
  if (!opened.ok()) {
    log::Error(where, ": cannot be opened (", opened.why(), "); progress is kept in memory only");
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
    log::Info(where, ": recovered ", found.salvaged.size(), " values from the damaged file (", keys,
              ")");
  std::string lost;
  for (const std::string& k : found.invalid) lost += (lost.empty() ? "" : ", ") + k;
  if (!found.invalid.empty())
    log::Error(where, ": not recovered: ", found.invalid.size(), " rows without a valid value (",
               lost, ")");
  if (!found.readToEnd)
    log::Error(where, ": not recovered: the rest of the damaged file could not be read",
               found.salvaged.empty() ? " (no value at all)" : "");
}

}  // namespace engine
