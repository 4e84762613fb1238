#include "engine/platform/preference_file_check.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>

#include "engine/platform/platform.h"

namespace engine::prefs_file {
namespace {

namespace fs = std::filesystem;

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Checked Fail(sqlite3* db, int rc) {
  return {IsDamage(rc) ? Verdict::NotAStore : Verdict::Unusable, 0, sqlite3_errmsg(db)};
}

// Runs a one-row query and returns its first column as an integer.
int QueryInt(sqlite3* db, const char* sql, int* rcOut) {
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

std::string TimeStamp() {
  std::time_t t = static_cast<std::time_t>(Platform::LocalNowSeconds());
  std::tm tm{};
  gmtime_r(&t, &tm);  // the count is already local time; formatting it as UTC adds no offset
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Every row of the prefs table that can still be read, by a scan of the table itself (the key
// index of a damaged file may be the damaged part).
void Salvage(sqlite3* db, Inspection& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs NOT INDEXED", -1, &st, nullptr) !=
      SQLITE_OK)
    return;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : "";
    const int type = sqlite3_column_type(st, 1);
    const bool keyOk = sqlite3_column_type(st, 0) == SQLITE_TEXT && !key.empty();
    if (keyOk && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 1);
      if (v >= INT_MIN && v <= INT_MAX) {
        out.salvaged.push_back({key, v, {}});
        continue;
      }
    } else if (keyOk && type == SQLITE_TEXT) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      out.salvaged.push_back(
          {key, std::nullopt, std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, 1)))});
      continue;
    }
    out.invalid.push_back(keyOk ? key : "(a row without a key)");
  }
  out.readToEnd = rc == SQLITE_DONE;
  sqlite3_finalize(st);
}

}  // namespace

Checked CheckSchema(sqlite3* db) {
  int rc;
  const int version = QueryInt(db, "PRAGMA user_version", &rc);
  if (rc != SQLITE_OK) return Fail(db, rc);
  if (version != 0 && version != kSchemaVersion)
    return {Verdict::NotAStore, version,
            "schema version " + std::to_string(version) + ", expected " +
                std::to_string(kSchemaVersion)};
  const int tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (rc != SQLITE_OK) return Fail(db, rc);
  if (version == 0) {
    if (tables != 0)
      return {Verdict::NotAStore, 0, "a database of another program (tables, but no schema version)"};
    return {Verdict::Ours, 0, {}};
  }

  // The full check: the quick one passes a file cut short by a byte, whose index then lacks
  // rows that the table holds. A page that could not be read is an I/O error, not damage.
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
  std::string verdict;
  if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  rc = sqlite3_finalize(st);
  if (verdict != "ok") {
    if (verdict.empty()) return Fail(db, rc);
    if (verdict.find("unable to get the page") != std::string::npos)
      return {Verdict::Unusable, version, "cannot be read (" + verdict + ")"};
    return {Verdict::NotAStore, version, "damaged (" + verdict + ")"};
  }

  // A version-1 file whose table lacks our columns (or the key's uniqueness) was changed by
  // someone else.
  for (const char* sql :
       {"SELECT key, value FROM prefs WHERE key = ?1",
        "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value"}) {
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
      return {Verdict::NotAStore, version, std::string("unexpected layout: ") + sqlite3_errmsg(db)};
  }
  return {Verdict::Ours, version, {}};
}

Inspection Inspect(const fs::path& file, bool readValues) {
  Inspection out;
  std::error_code ec;
  const fs::path wal = WithSuffix(file, "-wal"), shm = WithSuffix(file, "-shm");
  out.hadShm = fs::exists(shm, ec);
  if (!fs::exists(file, ec)) return out;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !fs::exists(wal, ec))
    return out;

  // In a read-only folder SQLite cannot make the log's index for a reader; a file without a
  // log can then be read as it stands (nobody can be writing to it there).
  const bool mayBeImmutable = readValues && !fs::exists(wal, ec);
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  for (bool immutable : {false, true}) {
    if (immutable && (!mayBeImmutable ||
                      ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_READONLY)))
      break;
    sqlite3_close(db);
    db = nullptr;
    std::string uri = "file:";
    for (char c : file.string()) {
      if (c == '%' || c == '?' || c == '#') {
        const char* hex = "0123456789abcdef";
        uri += '%';
        uri += hex[(c >> 4) & 0xf];
        uri += hex[c & 0xf];
      } else {
        uri += c;
      }
    }
    if (immutable) uri += "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, 2000);
      // Closing the last connection would otherwise copy the log into the file and delete it.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
      out.checked = {Verdict::Unusable, 0, db ? sqlite3_errmsg(db) : "out of memory"};
      continue;
    }
    out.checked = CheckSchema(db);
    rc = sqlite3_extended_errcode(db);
    if (out.checked.verdict == Verdict::Unusable) {
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      continue;
    }
    if ((readValues || out.checked.verdict == Verdict::NotAStore) &&
        out.checked.version == kSchemaVersion)
      Salvage(db, out);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    break;
  }
  // A read-only connection cannot roll back a transaction left by a killed writer (a hot
  // journal) nor wait out a busy one; the read-write open does that and checks the file again.
  const int primary = rc & 0xff;
  if (!readValues && out.checked.verdict == Verdict::Unusable &&
      (primary == SQLITE_READONLY || primary == SQLITE_BUSY || primary == SQLITE_CANTOPEN))
    out.checked = {};
  sqlite3_close(db);
  return out;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& ec) {
  const std::string stamp = ".broken-" + TimeStamp();
  fs::path aside = WithSuffix(file, stamp);
  for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
    aside = WithSuffix(file, stamp + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) return std::nullopt;
  // The log and index files belong to the damaged file; they go with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code sideEc;
    const fs::path side = WithSuffix(file, suffix);
    if (fs::exists(side, sideEc)) fs::rename(side, WithSuffix(aside, suffix), sideEc);
  }
  return aside;
}

}  // namespace engine::prefs_file
