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
// kill or a power cut after a setter returned cannot lose a value that committed. A
// PreferenceTransaction holds one event's writes back and commits them in one transaction
// (BEGIN IMMEDIATE ... COMMIT), synced once at its end. Save() checkpoints the log into the main
// file (and empties the log), which also keeps the log from growing without bound.
//
// Writes that could not commit: each write lands in `values` at once (the game plays on with
// it) and in `unsaved`; a commit takes every unsaved write, so what another program's lock or a
// disk error held back goes in with the next commit, or with KeepTrying (every frame), and an
// event is never split: it commits whole or stays unsaved. No commit waits for a lock (the
// frame would stall), except the last one, made as the store closes.

namespace engine {
namespace {

// While another program holds the file, the player is told after this long; any other
// failure is told at once.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr int kClosingWaitMs = 2000;
constexpr int kBriefWaitMs = 50;

bool IsLock(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

int PreferenceStore::Impl::OnCommit(void* self) {
  auto* impl = static_cast<Impl*>(self);
  if (++impl->commits == impl->killAt) raise(SIGKILL);
  if (impl->failCommits > 0) {
    --impl->failCommits;
    --impl->commits;
    return 1;  // the commit turns into a rollback
  }
  return 0;
}

void PreferenceStore::Impl::Committed() {
  log::Debug("preferences ", name, ": committed", written);
  written.clear();
  if (name != ":memory:") SaveCommitted();
}

std::string PreferenceStore::Impl::Journal() const {
  std::string line;
  for (const Change& c : unsaved) {
    if (c.everything)
      line += " -*";
    else if (!c.value)
      line += log::Format(" -", c.key);
    else if (c.value->kind == Value::Kind::Text)
      line += log::Format(' ', c.key, "=\"", c.value->text, '"');
    else
      line += log::Format(' ', c.key, '=', c.value->integer);
  }
  return line;
}

void PreferenceStore::Impl::Write(Change change) {
  if (change.everything)
    values.clear();
  else if (change.value)
    values.insert_or_assign(change.key, *change.value);
  else if (auto it = values.find(change.key); it != values.end())
    values.erase(it);
  unsaved.push_back(std::move(change));
  if (eventDepth == 0) Commit();
}

void PreferenceStore::Impl::BeginEvent() {
  ++eventDepth;
}

void PreferenceStore::Impl::EndEvent() {
  if (--eventDepth == 0) Commit();
}

bool PreferenceStore::Impl::Commit(bool patient) {
  if (!db || unsaved.empty() || eventDepth > 0) return unsaved.empty();
  // Another writer's commit takes a few milliseconds: a first try rides it out, while a lock
  // that is held on is not waited for again until it is gone.
  sqlite3_busy_timeout(db, patient ? kClosingWaitMs : failing ? 0 : kBriefWaitMs);
  int rc = SQLITE_OK;
  bool ok = Exec("BEGIN IMMEDIATE", &rc);
  std::string why = ok ? "" : Message();
  for (size_t i = 0; ok && i < unsaved.size(); ++i) {
    const Change& c = unsaved[i];
    sqlite3_stmt* st = c.everything ? delAll : c.value ? set : del;
    if (!c.everything) BindKey(st, c.key);
    if (c.value && c.value->kind == Value::Kind::Text)
      sqlite3_bind_text(st, 2, c.value->text.data(), static_cast<int>(c.value->text.size()),
                        SQLITE_TRANSIENT);
    else if (c.value)
      sqlite3_bind_int64(st, 2, c.value->integer);
    rc = sqlite3_step(st);
    ok = rc == SQLITE_DONE;
    if (!ok) why = log::Format("key '", c.key, "': ", Message());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (ok) {
    ok = Exec("COMMIT", &rc);
    if (!ok) why = Message();
  }
  if (!ok && !sqlite3_get_autocommit(db)) Exec("ROLLBACK");

  const auto now = std::chrono::steady_clock::now();
  if (ok) {
    written = Journal();
    Committed();
    if (failing) log::Info("preferences ", name, ": the unsaved progress is kept after all");
    unsaved.clear();
    failing = false;
    return true;
  }
  if (!failing) {
    log::Error("preferences ", name, ": cannot commit (", why, "); ", unsaved.size(),
               " unsaved changes stay in memory and are tried again");
    failing = true;
    failingSince = now;
  }
  if (!saidNotKept && (!IsLock(rc) || now - failingSince >= kLockPatience)) {
    saidNotKept = true;
    if (notice == Notice::None) notice = Notice::NotKept;
  }
  return false;
}

void PreferenceStore::Impl::BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

PreferenceStore::~PreferenceStore() {
  if (impl_->Commit(true) || impl_->unsaved.empty()) return;
  log::Error("preferences ", impl_->name, ": ", impl_->unsaved.size(),
             " changes could not be kept:", impl_->Journal());
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return def;
  const Impl::Value& v = it->second;
  if (v.kind != Impl::Value::Kind::Integer) {
    log::Warn("preferences ", impl_->name, ": key '", key,
              "' holds a string, expected an integer; using ", def);
    return def;
  }
  if (v.integer < INT_MIN || v.integer > INT_MAX) {
    log::Error("preferences ", impl_->name, ": key '", key, "' holds ", v.integer,
               ", expected a 32-bit integer; using ", def);
    return def;
  }
  return static_cast<int>(v.integer);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(def);
  if (it->second.kind != Impl::Value::Kind::Text) {
    log::Warn("preferences ", impl_->name, ": key '", key,
              "' holds an integer, expected a string; using \"", def, "\"");
    return std::string(def);
  }
  return it->second.text;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  impl_->Write({std::string(key), Impl::Value{Impl::Value::Kind::Integer, value, {}}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Write(
      {std::string(key), Impl::Value{Impl::Value::Kind::Text, 0, std::string(value)}});
}

bool PreferenceStore::HoldsText(std::string_view key) const {
  auto it = impl_->values.find(key);
  return it != impl_->values.end() && it->second.kind == Impl::Value::Kind::Text;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  impl_->Write({std::string(key), std::nullopt});
}

void PreferenceStore::DeleteAll() {
  impl_->Write({"*", std::nullopt, true});
}

void PreferenceStore::Save() {
  if (!impl_->db || !impl_->wal) return;  // without a log every write already is in the file
  if (!impl_->Commit()) return;           // said already; the checkpoint can wait
  int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    log::Error("preferences ", impl_->name, ": checkpoint failed: ", impl_->Message());
}

bool PreferenceStore::hasUnsaved() const {
  return !impl_->unsaved.empty();
}

void PreferenceStore::KeepTrying() {
  if (!impl_->unsaved.empty()) impl_->Commit();
}

PreferenceStore::Notice PreferenceStore::TakeNotice() {
  return std::exchange(impl_->notice, Notice::None);
}

void PreferenceStore::Tell(Notice why) {
  if (impl_->notice == Notice::None) impl_->notice = why;
}

long long PreferenceStore::commits() const {
  return impl_->commits;
}

void PreferenceStore::TestOnlyFailCommits(int n) {
  impl_->failCommits = n;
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
  for (const auto& [key, value] : impl_->values) out.push_back(key);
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
