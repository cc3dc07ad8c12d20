#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

class Spinner : public engine::Component {
 protected:
  void Update() override { transform().Rotate({0.0f, 90.0f * world().time().deltaTime, 0.0f}); }
};

// Cost of one frame with n live objects, each with an updating component, in a world with every subsystem.
void BM_WorldStep(benchmark::State& state) {
  engine::EngineWorld world;
  for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("Spinner")->AddComponent<Spinner>();
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: plain heap objects with a virtual Update, called in a loop over a vector. Not inlined, so the
// compiler cannot turn the loop into plain increments once it sees the only override.
class PlainBehaviour {
 public:
  virtual ~PlainBehaviour() = default;
  virtual void Update() = 0;
};

class PlainTicker : public PlainBehaviour {
 public:
  [[gnu::noinline]] void Update() override { ++ticks; }
  long long ticks = 0;
};

class Ticker : public engine::Component {
 public:
  long long ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// Overrides no frame pass, so it should cost nothing per frame.
class Idle : public engine::Component {
 public:
  long long ticks = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

template <class F>
double TimeNs(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// One frame of a core world (no subsystems) against one pass of the plain loop over as many objects. Each timed
// run follows an untimed one of the same kind, so both are measured with warm caches. The plain loop runs only
// while its total time is behind the engine's, so a cheap engine frame is not buried under baselines. Reports
// engine_ns and plain_ns (medians per frame), ratio = engine_ns / plain_ns, and ns/object for the engine.
template <class C>
void RunDispatch(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  engine::World world;
  for (std::size_t i = 0; i < n; ++i) world.CreateGameObject("GameObject")->AddComponent<C>();
  std::vector<std::unique_ptr<PlainBehaviour>> plain;
  plain.reserve(n);
  for (std::size_t i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainTicker>());
  const float dt = 1.0f / 60.0f;
  world.Step(dt);
  auto plainPass = [&] {
    for (const auto& p : plain) p->Update();
  };
  std::vector<double> engineNs;
  std::vector<double> plainNs;
  double engineTotal = 0.0;
  double plainTotal = 0.0;
  for (auto _ : state) {
    world.Step(dt);
    const double e = TimeNs([&] { world.Step(dt); });
    state.SetIterationTime(e * 1e-9);
    engineNs.push_back(e);
    engineTotal += e;
    if (plainTotal <= engineTotal) {
      plainPass();
      const double p = TimeNs(plainPass);
      plainNs.push_back(p);
      plainTotal += p;
    }
  }
  benchmark::DoNotOptimize(plain.data());
  const double e = Median(engineNs);
  const double p = Median(plainNs);
  state.counters["engine_ns"] = e;
  state.counters["plain_ns"] = p;
  state.counters["ratio"] = p > 0.0 ? e / p : 0.0;
  state.counters["ns/object"] = e / static_cast<double>(n);
}

// Components that override Update.
void BM_Dispatch(benchmark::State& state) { RunDispatch<Ticker>(state); }
BENCHMARK(BM_Dispatch)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Components that override no pass: the frame should not visit them (ratio far below 1).
void BM_DispatchIdle(benchmark::State& state) { RunDispatch<Idle>(state); }
BENCHMARK(BM_DispatchIdle)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
