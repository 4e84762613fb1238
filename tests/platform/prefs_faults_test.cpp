// The preference store on a disk that fails: a read error is not damage, a failed read is never
// a default, a write that did not commit is kept and tried again, a save that cannot be written
// is played from a copy, and the player hears of it once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "engine/platform/preferences.h"
#include "platform/faulty_disk.h"
#include "platform/temp_dir.h"

namespace {

using engine::PreferenceStore;
using Notice = engine::PreferenceStore::Notice;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the file holds, read by a connection of its own (as sqlite3 would).
std::map<std::string, long long> Saved(const fs::path& file) {
  std::map<std::string, long long> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

const std::map<std::string, long long> kProgress = {
    {"CoinCount", 500}, {"NowLevel", 60}, {"StageNum", 60}, {"GameProgress", 95}};

class PrefsFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testutil::MakeTempDir("prefs_faults");
    file = dir / "prefs.sqlite3";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // A save at level 60, its log emptied into the file, as a game leaves it when it ends.
  void WriteSave() {
    PreferenceStore store(file);
    for (const auto& [key, value] : kProgress) store.SetInt(key, static_cast<int>(value));
    store.Save();
  }
  bool NothingMovedAside() const {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().string().find(".broken-") != std::string::npos) return false;
    return true;
  }
  fs::path dir, file;
};

// Every read of an open, failed once in turn: a failed read is tried again, never taken for
// damage, and the save opens with its progress.
TEST_F(PrefsFaultsTest, AReadErrorWhileOpeningIsTriedAgainNotTakenForDamage) {
  WriteSave();
  int reads = 0;
  {
    testutil::FaultyDisk disk("prefs.sqlite3");
    PreferenceStore store(file);
    reads = disk.reads();
  }
  ASSERT_GT(reads, 1);
  for (int n = 1; n <= reads; ++n) {
    testutil::LogRecorder log;
    {
      testutil::FaultyDisk disk("prefs.sqlite3");
      disk.FailRead(n);
      PreferenceStore store(file);
      EXPECT_FALSE(store.movedAside()) << "read " << n;
      EXPECT_TRUE(store.keepsProgress()) << "read " << n;
      for (const auto& [key, value] : kProgress)
        EXPECT_EQ(store.GetInt(key, -1), value) << key << " after a failed read " << n;
    }
    EXPECT_TRUE(NothingMovedAside()) << "read " << n;
    EXPECT_EQ(Saved(file), kProgress) << "read " << n;
  }
}

TEST_F(PrefsFaultsTest, AReadErrorThatPersistsPlaysFromMemoryAndSaysSo) {
  WriteSave();
  const std::string before = ReadAll(file);
  testutil::LogRecorder log;
  {
    testutil::FaultyDisk disk("prefs.sqlite3");
    disk.FailReadsFrom(1);
    PreferenceStore store(file);
    EXPECT_FALSE(store.movedAside());
    EXPECT_FALSE(store.keepsProgress());
    EXPECT_EQ(store.TakeNotice(), Notice::Unreadable);
    EXPECT_EQ(store.TakeNotice(), Notice::None);
    store.SetInt("CoinCount", 1);  // plays on in memory
    EXPECT_EQ(store.GetInt("CoinCount"), 1);
  }
  EXPECT_EQ(log.CountContaining(file.string() + ": cannot be read ("), 1);
  EXPECT_TRUE(NothingMovedAside());
  EXPECT_TRUE(ReadAll(file) == before);
}

// A look at the file's size that fails (an fstat with EIO) at any point of the load, and a
// read that fails once the store is open: never a default in place of a saved value.
TEST_F(PrefsFaultsTest, AFailedReadIsNeverADefault) {
  WriteSave();
  int sizes = 0;
  {
    testutil::FaultyDisk disk("prefs.sqlite3");
    PreferenceStore store(file);
    sizes = disk.sizes();
  }
  ASSERT_GT(sizes, 0);
  for (int n = 1; n <= sizes; ++n) {
    testutil::LogRecorder log;
    {
      testutil::FaultyDisk disk("prefs.sqlite3");
      disk.FailSize(n);
      PreferenceStore store(file);
      if (store.keepsProgress()) {
        for (const auto& [key, value] : kProgress)
          EXPECT_EQ(store.GetInt(key, -1), value) << key << " after a failed size " << n;
      } else {
        EXPECT_NE(store.TakeNotice(), Notice::None) << "a refusal is said";
      }
    }
    EXPECT_EQ(Saved(file), kProgress) << "size " << n;
  }

  testutil::FaultyDisk disk("prefs.sqlite3");
  PreferenceStore store(file);
  for (const auto& [key, value] : kProgress) {
    disk.FailSize(1);
    EXPECT_EQ(store.GetInt(key, -1), value) << key << " read while a size look fails";
  }
  disk.FailSize(1);
  EXPECT_TRUE(store.HasKey("NowLevel"));
}

// A save cut short by one byte loses its last page, here part of the key index: the quick
// check passes it, the full one does not, and what the table still holds is carried over.
TEST_F(PrefsFaultsTest, ASaveCutByOneByteIsFoundDamagedAndSalvaged) {
  {
    PreferenceStore store(file);
    engine::PreferenceTransaction event(store);
    for (int i = 0; i < 400; ++i) store.SetInt("Key" + std::to_string(i), i);
    for (const auto& [key, value] : kProgress) store.SetInt(key, static_cast<int>(value));
  }
  { PreferenceStore(file).Save(); }
  ASSERT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0);
  fs::resize_file(file, fs::file_size(file) - 1);
  testutil::LogRecorder log;

  PreferenceStore store(file);

  ASSERT_TRUE(store.movedAside()) << "the cut file was taken for whole";
  for (const auto& [key, value] : kProgress) EXPECT_EQ(store.GetInt(key, -1), value) << key;
  EXPECT_EQ(log.CountContaining(": recovered "), 1);
  store.SetInt("NowLevel", 61);
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.movedAside());
  EXPECT_EQ(reopened.GetInt("NowLevel"), 61);
}

// A home folder that is a link (as some systems ship): the save is kept through it.
TEST_F(PrefsFaultsTest, ADataFolderReachedThroughALinkKeepsTheSave) {
  fs::create_directories(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "home");
  const fs::path linked = dir / "home" / "sweepguard" / "prefs.sqlite3";
  {
    PreferenceStore store(linked);
    EXPECT_TRUE(store.keepsProgress());
    EXPECT_EQ(store.TakeNotice(), Notice::None);
    store.SetInt("NowLevel", 7);
  }
  EXPECT_EQ(PreferenceStore(linked).GetInt("NowLevel"), 7);
  EXPECT_EQ(Saved(dir / "real" / "sweepguard" / "prefs.sqlite3").at("NowLevel"), 7);
}

// A commit that fails stays in the store as it was (one event, whole) and is tried again; the
// player is told once that progress is not being kept.
TEST_F(PrefsFaultsTest, ACommitThatFailsIsKeptWholeAndTriedAgain) {
  WriteSave();
  PreferenceStore store(file);
  ASSERT_EQ(store.TakeNotice(), Notice::None);
  const long long commits = store.commits();
  testutil::LogRecorder log;
  store.TestOnlyFailCommits(2);
  {
    engine::PreferenceTransaction clear(store);
    store.SetInt("CoinCount", 510);
    store.SetInt("NowLevel", 61);
  }
  EXPECT_EQ(Saved(file), kProgress) << "nothing committed yet";
  EXPECT_EQ(store.GetInt("NowLevel"), 61) << "the game plays on with what it wrote";
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_EQ(store.TakeNotice(), Notice::NotKept);
  store.SetInt("StarCount", 1);  // fails too (the second failed commit): joins the first
  EXPECT_EQ(store.TakeNotice(), Notice::None) << "said once";
  EXPECT_EQ(log.CountContaining("cannot commit"), 1) << "logged once while it keeps failing";

  store.KeepTrying();

  EXPECT_FALSE(store.hasUnsaved());
  EXPECT_EQ(store.commits(), commits + 1);
  auto saved = Saved(file);
  EXPECT_EQ(saved["CoinCount"], 510);
  EXPECT_EQ(saved["NowLevel"], 61);
  EXPECT_EQ(saved["StarCount"], 1);
  EXPECT_EQ(log.CountContaining("kept after all"), 1);
}

// Another program holds the save's write lock: a booked clear neither waits for it nor splits
// into one commit per value; it commits whole once the lock is free.
TEST_F(PrefsFaultsTest, AnEventWaitsOutAnotherProgramsLockWhole) {
  WriteSave();
  PreferenceStore store(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const long long commits = store.commits();
  testutil::LogRecorder log;
  {
    engine::PreferenceTransaction clear(store);
    for (const char* key : {"CoinCount", "StarCount", "GameProgress", "NowLevel", "StageNum"})
      store.SetInt(key, 1000);
  }
  EXPECT_TRUE(store.hasUnsaved());
  EXPECT_EQ(store.commits(), commits);
  store.KeepTrying();  // still held: nothing changes
  EXPECT_EQ(store.commits(), commits);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store.KeepTrying();

  EXPECT_FALSE(store.hasUnsaved());
  EXPECT_EQ(store.commits(), commits + 1) << "one event, one transaction";
  for (const char* key : {"CoinCount", "StarCount", "GameProgress", "NowLevel", "StageNum"})
    EXPECT_EQ(Saved(file)[key], 1000) << key;
}

// A save that can be read but not written (a full disk, a read-only log index, a passing open
// error): played from a copy of what it holds, never from a fresh level 1.
struct Unwritable {
  const char* name;
  void (*fail)(testutil::FaultyDisk&);
  bool keeps;  // the store still writes to it (the error passed)
};

const Unwritable kUnwritable[] = {
    {"FullDisk", [](testutil::FaultyDisk& d) { d.FailWritersIndex(SQLITE_IOERR_SHMSIZE); }, false},
    {"ReadOnlyLogIndex",
     [](testutil::FaultyDisk& d) { d.FailWritersIndex(SQLITE_READONLY_CANTINIT); }, false},
    {"PassingOpenError", [](testutil::FaultyDisk& d) { d.FailWriterOpen(); }, true},
};

class PrefsUnwritableTest : public PrefsFaultsTest,
                            public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritableTest, IsPlayedFromACopyOfWhatItHolds) {
  WriteSave();
  const std::string before = ReadAll(file);
  testutil::LogRecorder log;
  {
    testutil::FaultyDisk disk("prefs.sqlite3");
    GetParam().fail(disk);
    PreferenceStore store(file);
    for (const auto& [key, value] : kProgress) EXPECT_EQ(store.GetInt(key, -1), value) << key;
    EXPECT_FALSE(store.movedAside());
    EXPECT_EQ(store.keepsProgress(), GetParam().keeps);
    EXPECT_EQ(store.TakeNotice(), GetParam().keeps ? Notice::None : Notice::NotKept);
  }
  EXPECT_TRUE(NothingMovedAside());
  if (!GetParam().keeps) {
    EXPECT_TRUE(ReadAll(file) == before);
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, PrefsUnwritableTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a child, as an ordinary user (root passes permissions by), with a deadline, so
// a store that blocks fails the test instead of hanging it; the child's exit code comes back.
int InChild(const std::function<int()>& body, bool asUser = true) {
  pid_t child = fork();
  if (child == 0) {
    alarm(20);
    if (asUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// A save the player cannot read is not "read-only": it is said as unreadable.
TEST_F(PrefsFaultsTest, AnUnreadableSaveIsNotCalledReadOnly) {
  WriteSave();
  fs::permissions(file, fs::perms::none);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  const int code = InChild([&] {
    testutil::LogRecorder log;
    PreferenceStore store(file);
    if (store.keepsProgress()) return 1;
    const Notice n = store.TakeNotice();
    if (n == Notice::ReadOnly) return 2;
    if (n != Notice::Unreadable) return 3;
    if (log.CountContaining("read-only") != 0) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0) << "1: claims to keep progress, 2: called read-only, 3: no notice, "
                        "4: logged as read-only, 100: no user to run as";
}

// A data folder that cannot be searched: a clear error and play in memory, no exception.
TEST_F(PrefsFaultsTest, AFolderThatCannotBeSearchedIsAClearError) {
  WriteSave();
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                           fs::perms::others_write);
  const int code = InChild([&] {
    testutil::LogRecorder log;
    try {
      PreferenceStore store(file);
      if (store.keepsProgress()) return 1;
      if (store.TakeNotice() == Notice::None) return 2;
      if (log.CountContaining(file.string()) == 0) return 3;
      PreferenceStore copy(file, engine::SaveMode::MemoryOnly);
      if (log.CountContaining("cannot be searched") < 2) return 3;
    } catch (...) {
      return 4;
    }
    return 0;
  });
  EXPECT_EQ(code, 0) << "1: claims to keep progress, 2: nothing said, 3: no line naming it, "
                        "4: an exception, 100: no user to run as";
}

// A FIFO in the save's place would block the open for ever: refused at once, left as it is.
TEST_F(PrefsFaultsTest, ASaveThatIsNotARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  const int code = InChild([&] {
    testutil::LogRecorder log;
    PreferenceStore store(file);
    PreferenceStore copy(file, engine::SaveMode::MemoryOnly);
    if (store.keepsProgress()) return 1;
    if (store.TakeNotice() != Notice::Unusable) return 2;
    if (log.CountContaining("not a regular file") < 2) return 3;
    return 0;
  }, false);
  EXPECT_EQ(code, 0) << "1: claims to keep progress, 2: not said, 3: not logged, "
                        "142: blocked (killed by the alarm)";
  struct stat st{};
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
