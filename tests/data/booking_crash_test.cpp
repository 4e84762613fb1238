// A clear booked by a process that is killed at each of the booking's commits in turn: after the
// restart the clear has counted once or not at all, never in part.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/data_fixture.h"

namespace {

// What the store holds of one booking, read as a restarted game reads it.
struct Booked {
  int coins, stars, progress, level, stage;
  bool operator==(const Booked&) const = default;
};

Booked ReadBack() {
  using G = Brimvale::GlobalDataScript;
  return {G::CoinCount(), G::StarCount(), G::GameProgress(), G::NowLevel(), G::StageNum()};
}

std::string Show(const Booked& b) {
  return "coins " + std::to_string(b.coins) + ", stars " + std::to_string(b.stars) +
         ", progress " + std::to_string(b.progress) + ", level " + std::to_string(b.level) +
         ", stage " + std::to_string(b.stage);
}

// Books one clear (1 coin, 1 star) in a child that kills itself just before its `killAt`th
// commit; returns whether the kill came before the booking was over.
bool BookKilledAt(const std::filesystem::path& file, int killAt) {
  using G = Brimvale::GlobalDataScript;
  pid_t child = fork();
  if (child == 0) {
    engine::log::SetQuiet(true);
    engine::Preferences::Open(file);
    G::TestOnlyResetStaticState();
    G::SetTempCoin(1);
    G::SetTempStar(1);
    engine::Preferences::Store().TestOnlyKillBeforeCommit(killAt);
    G::ClearStage();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(DataTest, AClearKilledAtAnyOfItsCommitsCountsOnceOrNotAtAll) {
  G::SetCoinCount(10);
  G::SetNowLevel(4);
  Restart();
  const Booked before = ReadBack();
  const Booked after{11, 1, 5, 5, 5};
  engine::Preferences::Close();

  int kills = 0;
  for (int killAt = 1;; ++killAt) {
    ASSERT_LT(killAt, 50) << "the booking never ran out of commits";
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    Restart();
    G::SetCoinCount(before.coins);
    G::SetNowLevel(before.level);
    engine::Preferences::Close();

    const bool killed = BookKilledAt(file, killAt);
    Restart();
    const Booked got = ReadBack();
    EXPECT_TRUE(got == before || got == after)
        << "killed before commit " << killAt << ": " << Show(got);
    if (!killed) {
      EXPECT_TRUE(got == after) << Show(got);
      break;
    }
    ++kills;
    engine::Preferences::Close();
  }
  EXPECT_GE(kills, 1);
}

}  // namespace
