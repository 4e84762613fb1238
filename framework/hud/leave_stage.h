#pragma once
// Leaving a cleared stage: a due reward scene is opened (the progress result before the
// roulette) and the game mode asks for a fresh stage in every case, so the main scene loads
// the next stage when it runs again.
namespace Brimvale {

void LeaveStage();

}  // namespace Brimvale
