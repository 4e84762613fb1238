// Frame cost of the engine core: 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {
struct Spin : Component {
  float angle = 0;
  void OnUpdate() override {
    // The turn scales with the frame's delta: a delta of 1/60 adds 1.5 degrees. The angle is never
    // wrapped.
    angle += 90.0f * object()->scene()->engine()->delta();
    object()->SetAnglesInParent({0, angle, 0});
  }
};
struct Drift : Component {
  void OnUpdate() override {
    Vec3 p = object()->positionInParent();
    p.x += 0.01f;
    object()->SetPositionInParent(p);
  }
};
struct Counter : Component {
  int n = 0;
  void OnUpdate() override { ++n; }
};

void BM_CoreFrame1000Objects(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.NewEmptyScene();
  for (int i = 0; i < 1000; ++i) {
    auto* o = scene.CreateObject("O" + std::to_string(i));
    o->Attach<Spin>();
    o->Attach<Drift>();
    o->Attach<Counter>();
  }
  // One step before the timed loop, so work done only on the first frame stays out of the figure.
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  // 1000 objects times 3 components; change this constant with the loop bound or the attached
  // components.
  const double updates = 3000.0 * static_cast<double>(state.iterations());
  // Rate and invert together give seconds per update: 3000 updates in 30 microseconds come to
  // 1e-8, or 10 ns.
  state.counters["ns_per_component_update"] = benchmark::Counter(
      updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreFrame1000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
