#include <benchmark/benchmark.h>

#include "engine/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void Update() override { transform().Rotate({0.0f, 90.0f * world().time().deltaTime, 0.0f}); }
};

// Cost of one frame with n live objects, each with an updating component.
void BM_WorldStep(benchmark::State& state) {
  engine::EngineWorld world;
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("Spinner")->AddComponent<Spinner>();
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
