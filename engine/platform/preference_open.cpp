// Opening a preference store: where the file may be written, checking what is there, moving a
// file that is not ours aside with what could be read from it, and making the connection.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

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
  for (sqlite3_stmt** s : {&set, &del, &delAll}) {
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
           Prepared{&set,
                    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                    " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
           Prepared{&del, "DELETE FROM prefs WHERE key = ?1"},
           Prepared{&delAll, "DELETE FROM prefs"},
       }) {
    if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.slot, nullptr) !=
        SQLITE_OK) {
      // A version-1 file whose table lacks our columns was changed by someone else.
      return Status::Failed("unexpected layout: " + Message());
    }
  }
  return {};
}

Status PreferenceStore::Impl::ReadAll() {
  values.clear();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    Value v;
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER:
        v.kind = Value::Kind::Integer;
        v.integer = sqlite3_column_int64(st, 1);
        break;
      case SQLITE_TEXT:
        v.kind = Value::Kind::Text;
        v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                      static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        break;
      default:
        break;
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    values.insert_or_assign(
        std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(st, 0))),
        std::move(v));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    values.clear();
    return Status::Failed("cannot read its values: " + Message());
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
  // The values are read in the same snapshot as the checks.
  if (Status read = ReadAll(); !read.ok()) {
    rc = sqlite3_extended_errcode(db);
    Exec("ROLLBACK");
    return fail(IsDamage(rc), read.why());
  }
  if (!Exec("COMMIT", &rc)) {
    std::string why = Message();
    Exec("ROLLBACK");
    return fail(IsDamage(rc), why);
  }

  if (file != ":memory:") {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
      wal = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "wal";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(IsDamage(rc), Message());
    if (!wal)
      log::Warn("preferences ", file,
                ": write-ahead log unavailable; every write still syncs the file itself");
  }
  if (!Exec("PRAGMA synchronous = FULL", &rc)) return fail(IsDamage(rc), Message());
  if (Status prepared = Prepare(); !prepared.ok()) return fail(false, prepared.why());
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // From here on no write waits for another program's lock: a frame must not stall on it.
  sqlite3_busy_timeout(db, 0);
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

namespace {

namespace fs = std::filesystem;

// A read or an open that fails may pass (a loaded disk, a network file system): the file is
// looked at this many times before it is taken for damaged or unusable.
constexpr int kAttempts = 3;
constexpr auto kAttemptGap = std::chrono::milliseconds(20);

// The save's own path with the links in its folder's path followed, as every program does (a
// home folder that is a link); only the save file itself must not be one.
fs::path Resolved(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const fs::path real = fs::canonical(folder, ec);
  return ec ? file : real / file.filename();
}

// What stands in the save's place, looked at without opening it (a FIFO would block the
// open): "" when it is nothing yet, a file or a link, else why it cannot be used.
std::string Refusal(const fs::path& file, fs::file_status& st) {
  std::error_code ec;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kAttemptGap);
    st = fs::symlink_status(file, ec);
    if (!ec || ec == std::errc::no_such_file_or_directory) break;
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    return "its folder cannot be searched (" + ec.message() + ")";
  if (fs::exists(st) && !fs::is_regular_file(st) && !fs::is_symlink(st))
    return fs::is_directory(st) ? "is a folder, not a file" : "is not a regular file";
  return "";
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& given, SaveMode mode)
    : impl_(std::make_unique<Impl>()), path_(given) {
  std::error_code ec;
  const std::string where = "preferences " + given.string();
  if (mode == SaveMode::Write && given.has_parent_path())
    fs::create_directories(given.parent_path(), ec);
  const fs::path file = Resolved(given);
  fs::file_status st;
  if (const std::string refused = Refusal(file, st); !refused.empty()) {
    log::Error(where, ": cannot be opened (", refused, "); progress is kept in memory only");
    impl_->OpenInMemory();
    if (mode == SaveMode::Write) impl_->notice = Notice::Unusable;
    return;
  }
  if (mode == SaveMode::MemoryOnly) {
    LoadCopyOf(file);
    return;
  }
  // The game writes its progress where it finds it, never through a link to somewhere else.
  if (fs::is_symlink(st)) {
    log::Error(where, ": is a symbolic link (to ", fs::read_symlink(file, ec).string(),
               "); the save is not followed through links; progress is kept in memory only");
    impl_->OpenInMemory();
    impl_->notice = Notice::Link;
    return;
  }
  // A save that cannot be written is played from a copy: the progress shows, and stays as saved.
  const fs::path folder = file.parent_path();
  const bool exists = fs::exists(st);
  if (::access(folder.c_str(), W_OK) != 0 || (exists && ::access(file.c_str(), W_OK) != 0)) {
    if (exists && ::access(file.c_str(), R_OK) != 0) {
      log::Error(where, ": cannot be read (", std::strerror(errno),
                 "); starting from a fresh store in memory; progress will not be kept");
      impl_->OpenInMemory();
      impl_->notice = Notice::Unreadable;
      return;
    }
    log::Error(where,
               ": the save is read-only; playing with the saved progress, "
               "but progress will not be kept");
    PlayFromCopy(file, Notice::ReadOnly);
    return;
  }
  impl_->warnIfEmpty = exists && fs::file_size(file, ec) == 0 && !ec;

  // The file is checked read-only first, so one that is not ours is moved aside as it was. A
  // check that fails is tried again: only a file found damaged every time is taken for damaged.
  prefs_file::Inspection found;
  Status opened = Status::Failed("not opened");
  int damagedSeen = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kAttemptGap);
    found = prefs_file::Inspect(file);
    bool notAStore = found.checked.verdict == prefs_file::Verdict::NotAStore;
    opened = found.checked.verdict == prefs_file::Verdict::Ours
                 ? impl_->Open(file.string(), &notAStore)
                 : Status::Failed(found.checked.why);
    if (opened.ok()) break;
    impl_->Close();
    if (notAStore) ++damagedSeen;
  }
  if (!opened.ok() && damagedSeen == kAttempts) {
    // Found damaged only by the read-write check: read what it still holds before moving it.
    if (found.checked.verdict != prefs_file::Verdict::NotAStore) found = prefs_file::Inspect(file);
    if (!found.hadShm) fs::remove(file.string() + "-shm", ec);  // made by the check itself
    std::optional<fs::path> aside = prefs_file::MoveAside(file, ec);
    if (!aside) {
      log::Error(where, ": not a preference store (", opened.why(),
                 ") and it cannot be moved aside (", ec.message(),
                 "); progress is kept in memory only");
      impl_->OpenInMemory();
      impl_->notice = Notice::Unusable;
      return;
    }
    // Named as the player named the folder.
    movedAside_ = given.parent_path() / aside->filename();
    log::Error(where, ": not a preference store (", opened.why(), "); moved aside to ",
               movedAside_->string(), " and starting a fresh store");
    opened = impl_->Open(file.string());
    if (opened.ok()) RestoreSalvaged(found);
  }
  if (!opened.ok()) {
    log::Error(where, ": cannot be opened for writing (", opened.why(),
               "); playing with the saved progress, but progress will not be kept");
    PlayFromCopy(file, Notice::NotKept);
    return;
  }
  keepsProgress_ = true;
}

void PreferenceStore::PlayFromCopy(const std::filesystem::path& file, Notice why) {
  impl_->notice = LoadCopyOf(file) ? why : Notice::Unreadable;
}

bool PreferenceStore::LoadCopyOf(const std::filesystem::path& file) {
  impl_->OpenInMemory();
  const std::string where = "preferences " + path_.string();
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    log::Error(where, ": is a symbolic link; not read, starting from a fresh store in memory");
    return false;
  }
  prefs_file::Inspection found;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kAttemptGap);
    found = prefs_file::Inspect(file, true);
    if (found.checked.verdict == prefs_file::Verdict::Ours) {
      WriteAll(found.salvaged);
      return true;
    }
  }
  log::Error(where, ": cannot be read (", found.checked.why,
             "); starting from a fresh store in memory");
  return false;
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
