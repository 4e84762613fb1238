// The preference store on real database files: values survive a reopen with their types,
// damaged or foreign files are moved aside and a fresh store starts, and a write that has
// returned survives the process being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "platform/temp_dir.h"

namespace {

using engine::PreferenceStore;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on a file with a connection of its own, as a player with sqlite3 would.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testutil::MakeTempDir("prefs");
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override {
    engine::Platform::SetClockOverride(std::nullopt);
    engine::Preferences::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir, file;
};

TEST_F(PrefsTest, ValuesSurviveReopenWithTheirTypes) {
  struct Int {
    const char* key;
    int value;
  };
  struct Str {
    const char* key;
    std::string value;
  };
  const Int ints[] = {
      {"CoinCount", 99999}, {"Zero", 0}, {"Negative", -42}, {"Max", INT_MAX}, {"Min", INT_MIN}};
  // Keys and values that would break SQL spliced together as text.
  const Str strings[] = {{"SelectObj", "ItemObj3"},
                         {"Empty", ""},
                         {"Quote'); DROP TABLE prefs; --", "it's \"quoted\""},
                         {"Japanese", "お掃除"},
                         {"Embedded\nline", std::string("nul\0inside", 10)}};
  {
    PreferenceStore store(file);
    for (const auto& c : ints) store.SetInt(c.key, c.value);
    for (const auto& c : strings) store.SetString(c.key, c.value);
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.movedAside());
  for (const auto& c : ints) EXPECT_EQ(store.GetInt(c.key, 7), c.value) << c.key;
  for (const auto& c : strings) EXPECT_EQ(store.GetString(c.key, "def"), c.value) << c.key;
  EXPECT_EQ(store.Keys().size(), std::size(ints) + std::size(strings));
}

TEST_F(PrefsTest, AbsentKeysGiveTheDefault) {
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("NowLevel"));
  EXPECT_EQ(store.GetInt("NowLevel", 1), 1);
  EXPECT_EQ(store.GetString("SelectObj", "ItemObj1"), "ItemObj1");
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PrefsTest, AnIntKeyAndAStringKeyAreDifferentTypes) {
  testutil::LogRecorder log;
  PreferenceStore store(file);
  store.SetInt("Number", 5);
  store.SetString("Text", "5");
  // Asking for the other type gives the default, logged with the key, and changes nothing.
  EXPECT_EQ(store.GetString("Number", "none"), "none");
  EXPECT_EQ(store.GetInt("Text", -1), -1);
  EXPECT_EQ(log.CountContaining("key 'Number' holds an integer, expected a string"), 1);
  EXPECT_EQ(log.CountContaining("key 'Text' holds a string, expected an integer"), 1);
  EXPECT_EQ(store.GetInt("Number"), 5);
  EXPECT_EQ(store.GetString("Text"), "5");
  // Writing the other type replaces the value and its type.
  store.SetString("Number", "five");
  EXPECT_EQ(store.GetString("Number"), "five");
  EXPECT_EQ(store.GetInt("Number", 9), 9);
  EXPECT_TRUE(store.HasKey("Number"));
}

TEST_F(PrefsTest, DeleteRemovesOnlyThatKeyAndLasts) {
  {
    PreferenceStore store(file);
    store.SetInt("A", 1);
    store.SetString("B", "two");
    store.SetInt("C", 3);
    store.DeleteKey("B");
    store.DeleteKey("NeverThere");
    EXPECT_FALSE(store.HasKey("B"));
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(store.GetString("B", "gone"), "gone");
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PrefsTest, TheFileIsAPlainTableAPlayerCanRead) {
  {
    PreferenceStore store(file);
    store.SetInt("CoinCount", 120);
    store.SetString("SelectObj", "ItemObj2");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  sqlite3_finalize(st);
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs ORDER BY key", -1,
                               &st, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "|" +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "|" +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"CoinCount|integer|120", "SelectObj|text|ItemObj2"}));
}

TEST_F(PrefsTest, ValuesAPlayerEditedOutOfRangeReadAsTheDefault) {
  { PreferenceStore store(file); }
  RunSql(file, "INSERT INTO prefs VALUES ('Huge', 5000000000)");
  testutil::LogRecorder log;
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Huge", 3), 3);
  EXPECT_EQ(log.CountContaining("key 'Huge' holds 5000000000, expected a 32-bit integer"), 1);
}

TEST_F(PrefsTest, SaveEmptiesTheWriteAheadLogIntoTheFile) {
  PreferenceStore store(file);
  store.SetInt("CoinCount", 10);
  fs::path wal = file;
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_GT(fs::file_size(wal), 0u);
  store.Save();
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(store.GetInt("CoinCount"), 10);
}

// Contents that are no store of ours; each is moved aside untouched and a fresh store starts.
struct Damaged {
  const char* name;
  void (*make)(const fs::path&);
  const char* reason;  // part of the logged line
};

const Damaged kDamaged[] = {
    {"Garbage",
     [](const fs::path& f) { WriteAll(f, "this is not a database\n" + std::string(2000, 'x')); },
     "file is not a database"},
    {"UnknownSchemaVersion",
     [](const fs::path& f) {
       RunSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA user_version = 7;");
     },
     "schema version 7, expected 1"},
    {"AnotherProgramsDatabase",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE notes (body TEXT)"); },
     "a database of another program"},
    {"OurVersionWithAForeignTable",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (k, v); PRAGMA user_version = 1;"); },
     "unexpected layout"},
};

class PrefsDamagedTest : public PrefsTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(PrefsDamagedTest, IsMovedAsideUnderATimeStampedNameAndAFreshStoreStarts) {
  GetParam().make(file);
  const std::string before = ReadAll(file);
  engine::Platform::SetClockOverride(1704164645);  // 2024-01-02 03:04:05 on the wall clock
  testutil::LogRecorder log;

  PreferenceStore store(file);

  const fs::path aside = dir / "prefs.sqlite3.broken-20240102-030405";
  ASSERT_TRUE(store.movedAside());
  EXPECT_EQ(*store.movedAside(), aside);
  EXPECT_TRUE(ReadAll(aside) == before) << "the moved file differs from the player's file";
  ASSERT_EQ(log.CountContaining(file.string() + ": not a preference store"), 1);
  EXPECT_EQ(log.CountContaining(GetParam().reason), 1);
  EXPECT_EQ(log.CountContaining("moved aside to " + aside.string()), 1);
  EXPECT_EQ(store.path(), file);
  store.SetInt("CoinCount", 3);
  EXPECT_TRUE(store.Keys() == std::vector<std::string>{"CoinCount"});

  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.movedAside());
  EXPECT_EQ(reopened.GetInt("CoinCount"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamagedTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, TwoDamagedFilesInOneSecondKeepBothCopies) {
  engine::Platform::SetClockOverride(1704164645);
  testutil::LogRecorder log;
  WriteAll(file, std::string(4096, 'a'));
  { PreferenceStore store(file); }
  { PreferenceStore store(file); }  // a fresh store: stays
  fs::remove(file);
  fs::remove(fs::path(file.string() + "-wal"));
  fs::remove(fs::path(file.string() + "-shm"));
  WriteAll(file, std::string(4096, 'b'));
  PreferenceStore store(file);
  ASSERT_TRUE(store.movedAside());
  EXPECT_EQ(store.movedAside()->filename(), "prefs.sqlite3.broken-20240102-030405-2");
  EXPECT_TRUE(ReadAll(dir / "prefs.sqlite3.broken-20240102-030405") == std::string(4096, 'a'));
  EXPECT_TRUE(ReadAll(*store.movedAside()) == std::string(4096, 'b'));
}

TEST_F(PrefsTest, AnUnusableLocationFallsBackToMemory) {
  fs::create_directories(file);  // a directory where the file should be
  testutil::LogRecorder log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.movedAside());
  EXPECT_TRUE(fs::is_directory(file));  // left as it was
  EXPECT_EQ(log.CountContaining(file.string() + ": cannot be opened"), 1);
  EXPECT_EQ(log.CountContaining("kept in memory only"), 1);
  store.SetInt("CoinCount", 8);
  EXPECT_EQ(store.GetInt("CoinCount"), 8);
}

TEST_F(PrefsTest, AMissingFolderIsCreated) {
  const fs::path nested = dir / "a" / "b" / "prefs.sqlite3";
  { PreferenceStore(nested).SetInt("StageNum", 4); }
  EXPECT_EQ(PreferenceStore(nested).GetInt("StageNum"), 4);
}

TEST_F(PrefsTest, TheProcessStoreIsReplacedByOpenAndClose) {
  engine::Preferences::Open(file);
  engine::Preferences::SetInt("CoinCount", 11);
  engine::Preferences::OpenInMemory();
  EXPECT_FALSE(engine::Preferences::HasKey("CoinCount"));
  engine::Preferences::SetInt("CoinCount", 99);  // lands in memory, not in the file
  engine::Preferences::Open(file);
  EXPECT_EQ(engine::Preferences::GetInt("CoinCount"), 11);
  engine::Preferences::Close();
  EXPECT_FALSE(engine::Preferences::HasKey("CoinCount"));
  EXPECT_TRUE(engine::Preferences::Store().path().empty());
}

// A child writes key after key and reports each write that returned through a pipe; the
// parent kills it mid-stream with SIGKILL. Every reported write must be in the file.
TEST_F(PrefsTest, AKilledWriterLosesNoWriteThatHadReturned) {
  constexpr int kWrites = 100000;  // far more than get done before the kill
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    engine::log::SetQuiet(true);
    PreferenceStore store(file);
    for (int i = 0; i < kWrites; ++i) {
      store.SetInt("Key" + std::to_string(i), i * 3);
      if (i % 2) store.SetString("Str" + std::to_string(i), std::to_string(i));
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
  }
  close(fds[1]);
  int last = -1, got = 0;
  while (got < 60 && read(fds[0], &last, sizeof last) == sizeof last) ++got;
  ASSERT_EQ(got, 60) << "the writer stopped early";
  kill(child, SIGKILL);
  // Whatever the child reported before it died counts too.
  int reported;
  while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
  ASSERT_LT(last, kWrites - 1) << "the kill came after the last write";

  PreferenceStore store(file);
  EXPECT_FALSE(store.movedAside());
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(store.GetInt("Key" + std::to_string(i), -1), i * 3) << "write " << i << " lost";
    if (i % 2) {
      ASSERT_EQ(store.GetString("Str" + std::to_string(i)), std::to_string(i));
    }
  }
}

// --- damaged files: checked read-only, salvaged, moved aside as found ---

std::string ReadIfThere(const fs::path& p) {
  return fs::exists(p) ? ReadAll(p) : "(absent)";
}

// A store killed with its last writes still in the -wal, and its main file then cut short, as
// a failing disk or a careless copy leaves it.
void MakeTruncatedWithLog(const fs::path& file) {
  pid_t child = fork();
  if (child == 0) {
    engine::log::SetQuiet(true);
    PreferenceStore store(file);
    for (const char* key : {"CoinCount", "NowLevel", "ItemObj1", "ItemObj2", "ItemObj3", "ItemObj4"})
      store.SetInt(key, 0);
    store.SetString("SelectObj", "ItemObj1");
    store.Save();  // the file holds the table (page 2) and its key index (page 3)
    // New values for the same keys: the table page goes to the log, the index stays as it was.
    store.SetInt("CoinCount", 1576);
    store.SetInt("NowLevel", 27);
    for (int n = 1; n <= 4; ++n) store.SetInt("ItemObj" + std::to_string(n), 1);
    store.SetString("SelectObj", "ItemObj4");
    _exit(0);  // no close: the log keeps the last writes
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
  ASSERT_EQ(fs::file_size(file), 3 * 4096u);
  fs::resize_file(file, 6144);  // the index is gone
}

// Our layout with values the game cannot use, and the key index (page 3) overwritten: the
// integrity check fails, the table itself still reads.
void MakeBrokenIndex(const fs::path& file) {
  RunSql(file,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
         "PRAGMA user_version = 1;"
         "INSERT INTO prefs VALUES ('CoinCount', 1576), ('NowLevel', 27),"
         " ('SelectObj', 'ItemObj3'), ('Fraction', 1.5), ('Huge', 1099511627776);");
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(2 * 4096);
  f << std::string(4096, '\x5a');
}

struct Salvageable {
  const char* name;
  void (*make)(const fs::path&);
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::vector<std::string> lost;  // keys logged as not recovered
};

const Salvageable kSalvageable[] = {
    {"TruncatedWithItsLogIntact", MakeTruncatedWithLog,
     {{"CoinCount", 1576}, {"NowLevel", 27}, {"ItemObj1", 1}, {"ItemObj4", 1}},
     {{"SelectObj", "ItemObj4"}},
     {}},
    {"BrokenKeyIndex", MakeBrokenIndex,
     {{"CoinCount", 1576}, {"NowLevel", 27}},
     {{"SelectObj", "ItemObj3"}},
     {"Fraction", "Huge"}},
};

class PrefsSalvageTest : public PrefsTest, public ::testing::WithParamInterface<Salvageable> {};

TEST_P(PrefsSalvageTest, ReadableValuesGoIntoTheFreshStoreAndTheFilesAreMovedAsFound) {
  GetParam().make(file);
  const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm";
  const std::string main = ReadAll(file), log = ReadIfThere(wal);
  const bool hadShm = fs::exists(shm);
  engine::Platform::SetClockOverride(1704164645);
  testutil::LogRecorder lines;

  PreferenceStore store(file);

  ASSERT_TRUE(store.movedAside());
  const fs::path aside = *store.movedAside();
  EXPECT_TRUE(ReadAll(aside) == main) << "the moved file was changed";
  EXPECT_TRUE(ReadIfThere(aside.string() + "-wal") == log) << "the moved log was changed";
  EXPECT_EQ(fs::exists(aside.string() + "-shm"), hadShm);
  for (const auto& [key, value] : GetParam().ints) EXPECT_EQ(store.GetInt(key, -1), value) << key;
  for (const auto& [key, value] : GetParam().strings) EXPECT_EQ(store.GetString(key), value) << key;
  EXPECT_EQ(lines.CountContaining(": recovered "), 1);
  for (const auto& key : GetParam().lost) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(lines.CountContaining("not recovered: 2 rows without a valid value (Fraction, Huge)"),
              1);
  }
  // What was carried over is a store of its own: it is there after a restart.
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.movedAside());
  for (const auto& [key, value] : GetParam().ints) EXPECT_EQ(reopened.GetInt(key, -1), value);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsSalvageTest, ::testing::ValuesIn(kSalvageable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AnEmptyFileIsSaidAndStartsAFreshStore) {
  WriteAll(file, "");
  testutil::LogRecorder log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.movedAside());
  EXPECT_EQ(log.CountContaining(file.string() + ": the file is empty (0 bytes"), 1);
  store.SetInt("CoinCount", 2);
  EXPECT_EQ(PreferenceStore(file).GetInt("CoinCount"), 2);
}

TEST_F(PrefsTest, ASymbolicLinkIsRefusedAndWhatItPointsAtIsLeftAlone) {
  const fs::path elsewhere = dir / "elsewhere.sqlite3";
  { PreferenceStore(elsewhere).SetInt("CoinCount", 5); }
  const std::string before = ReadAll(elsewhere);
  fs::create_symlink(elsewhere, file);
  testutil::LogRecorder log;

  PreferenceStore store(file);
  store.SetInt("CoinCount", 900);

  EXPECT_EQ(log.CountContaining(file.string() + ": is a symbolic link"), 1);
  EXPECT_EQ(log.CountContaining("kept in memory only"), 1);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_TRUE(ReadAll(elsewhere) == before);
  EXPECT_FALSE(fs::exists(elsewhere.string() + "-wal"));
}

// Processes that open one new file at the same moment: each finds the schema whole (made by
// itself or by another), none takes another's fresh file for a foreign one.
TEST_F(PrefsTest, ProcessesOpeningANewFileTogetherAllFindTheSchema) {
  constexpr int kRounds = 10, kProcesses = 6;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path fresh = dir / ("round" + std::to_string(round) + ".sqlite3");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      pid_t child = fork();
      if (child == 0) {
        close(go[1]);
        char c;
        if (read(go[0], &c, 1) != 0) _exit(3);  // waits for the pipe to close
        engine::log::SetQuiet(true);
        bool ok = false;
        {
          // A write another process's commit holds back is kept and made by the close.
          PreferenceStore store(fresh);
          store.SetInt("P" + std::to_string(p), p);
          ok = !store.movedAside() && store.GetInt("P" + std::to_string(p), -1) == p;
        }
        _exit(ok ? 0 : 1);
      }
      children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // all start now
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    PreferenceStore store(fresh);
    EXPECT_EQ(store.Keys().size(), static_cast<size_t>(kProcesses)) << "round " << round;
  }
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}

// A save on a read-only folder (an old backup, a read-only mount) is played from a copy: the
// saved progress shows, the player is told once that it will not be kept, nothing is written.
TEST_F(PrefsTest, AReadOnlySaveIsPlayedFromACopyAndSaidOnce) {
  { PreferenceStore(file).SetInt("CoinCount", 77); }
  const std::string before = ReadAll(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  pid_t child = fork();
  if (child == 0) {
    // As a user the permissions bind (root passes them by).
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    testutil::LogRecorder log;
    PreferenceStore store(file);
    if (store.GetInt("CoinCount") != 77) {
      for (const auto& l : log.lines) fprintf(stderr, "%s\n", l.c_str());
      _exit(11);
    }
    if (store.keepsProgress()) _exit(12);
    store.SetInt("CoinCount", 78);
    if (store.GetInt("CoinCount") != 78) _exit(13);
    if (log.CountContaining("progress will not be kept") != 1) _exit(14);
    if (store.TakeNotice() != PreferenceStore::Notice::ReadOnly) _exit(14);
    if (store.TakeNotice() != PreferenceStore::Notice::None) _exit(14);
    if (log.CountContaining("[error]") + log.CountContaining("cannot") != 0) _exit(15);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to run as, 11: progress not shown, "
                                       "12: claims to keep it, 13: no play in memory, "
                                       "14: not said once, 15: an error on the way";
  EXPECT_TRUE(ReadAll(file) == before);
}

}  // namespace
