// Reading and writing a preference store's values, one game event's writes as one transaction,
// and the process-wide store. Opening the file is preference_open.cpp.
#include "engine/platform/preferences.h"

#include <sqlite3.h>

#include <signal.h>

#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/platform/preference_connection.h"
#include "engine/platform/save_sync.h"

// Durability: the database runs in WAL mode with synchronous=FULL, so every write outside an
// event is its own transaction whose commit is synced to the log before the call returns. A
// kill or a power cut after a setter returned cannot lose that value. A PreferenceTransaction
// holds one event's writes in one transaction (BEGIN IMMEDIATE ... COMMIT), synced once at its
// end. Save() checkpoints the log into the main file (and empties the log), which also keeps
// the log from growing without bound.

namespace engine {

int PreferenceStore::Impl::OnCommit(void* self) {
  auto* impl = static_cast<Impl*>(self);
  if (++impl->commits == impl->killAt) raise(SIGKILL);
  return 0;
}

void PreferenceStore::Impl::Committed() {
  log::Debug("preferences ", name, ": committed", written);
  written.clear();
  if (name != ":memory:") SaveCommitted();
}

void PreferenceStore::Impl::BeginEvent() {
  if (eventDepth++ > 0 || !db) return;
  if (!Exec("BEGIN IMMEDIATE"))
    log::Error("preferences ", name, ": cannot start a transaction (", Message(),
               "); this event's writes commit one by one");
}

void PreferenceStore::Impl::EndEvent() {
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

bool PreferenceStore::Impl::Run(sqlite3_stmt* st, std::string_view what, std::string_view key,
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

void PreferenceStore::Impl::BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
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
