// Latency of one preference write and one read on a real database file (write-ahead log,
// every commit synced), the way the game data store writes each value the moment it changes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace {

// Gives each benchmark run an empty database. The library may call a benchmark function several
// times while it settles the iteration count, so the file of the last call is removed, along with
// its log and shared-memory companions, which belong to the old database. The process id keeps
// runs side by side apart.
std::filesystem::path BenchFile(const char* name) {
  auto dir =
      std::filesystem::temp_directory_path() / ("sg_bench_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(std::filesystem::path(file.string() + suffix));
  return file;
}

void BM_PrefWriteInt(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("write_int.sqlite3"));
  int v = 0;
  for (auto _ : state) store.SetInt("CoinCount", ++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefWriteInt)->Unit(benchmark::kMicrosecond);

void BM_PrefWriteString(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("write_string.sqlite3"));
  int v = 0;
  // Cycles through five values: v = 1 gives ItemObj2, v = 4 gives ItemObj5 and v = 5 gives
  // ItemObj1. Building the string is part of the measured time.
  for (auto _ : state) store.SetString("SelectObj", "ItemObj" + std::to_string(++v % 5 + 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefWriteString)->Unit(benchmark::kMicrosecond);

void BM_PrefReadInt(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("read.sqlite3"));
  // Filled before the timed loop, so the read has to find its key among 51.
  for (int i = 0; i < 50; ++i) store.SetInt("Key" + std::to_string(i), i);
  store.SetInt("CoinCount", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("CoinCount"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefReadInt)->Unit(benchmark::kMicrosecond);

// Same write as BM_PrefWriteInt on another key, so the difference between the two figures is what
// Save adds.
void BM_PrefSave(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("save.sqlite3"));
  int v = 0;
  for (auto _ : state) {
    store.SetInt("NowTime", ++v);
    store.Save();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSave)->Unit(benchmark::kMicrosecond);

// A booked clear's five values: as five commits (the floor of writing them one by one) and as
// the one transaction the game makes of them.
void BookFive(engine::PreferenceStore& store, int v) {
  for (const char* key : {"CoinCount", "StarCount", "GameProgress", "NowLevel", "StageNum"})
    store.SetInt(key, v);
}
void BM_PrefBookingFiveCommits(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("booking_five.sqlite3"));
  int v = 0;
  for (auto _ : state) BookFive(store, ++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefBookingFiveCommits)->Unit(benchmark::kMicrosecond);

void BM_PrefBookingOneTransaction(benchmark::State& state) {
  engine::PreferenceStore store(BenchFile("booking_one.sqlite3"));
  int v = 0;
  for (auto _ : state) {
    // Lives for one iteration: it is destroyed at the closing brace, so ending the transaction is
    // timed together with the five writes.
    engine::PreferenceTransaction event(store);
    BookFive(store, ++v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefBookingOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_PrefWriteInMemory(benchmark::State& state) {
  // Built without a path; set against BM_PrefWriteInt it shows the share of the file in a write.
  engine::PreferenceStore store;
  int v = 0;
  for (auto _ : state) store.SetInt("CoinCount", ++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefWriteInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that logging is quiet before the first store opens and
// the files are removed at the end.
int main(int argc, char** argv) {
  engine::log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The stores are locals of their benchmarks and closed by now. The path must match the one in
  // BenchFile; a failed removal lands in `ec` and leaves the exit code at 0.
  std::error_code ec;
  std::filesystem::remove_all(
      std::filesystem::temp_directory_path() / ("sg_bench_prefs_" + std::to_string(::getpid())),
      ec);
  return 0;
}
