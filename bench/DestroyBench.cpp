#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// Destroying N objects against a plain tree of heap nodes of the same shape destroyed in the same run.
// Each benchmark reports engine_ms and plain_ms (medians over the iterations, built and destroyed alternately)
// and ratio = engine_ms / plain_ms. The Time column is the engine's destroy alone (manual time).

namespace {

using Clock = std::chrono::steady_clock;

// A small component with state but no callbacks.
class Payload : public engine::Component {
 public:
  int value = 0;
};

struct PlainComponent {
  virtual ~PlainComponent() = default;
  int value = 0;
};

struct PlainNode {
  virtual ~PlainNode() = default;
  std::string name = "GameObject";
  PlainNode* parent = nullptr;
  std::unique_ptr<PlainComponent> component = std::make_unique<PlainComponent>();
  std::vector<std::unique_ptr<PlainNode>> children;
};

// Flat: N roots, each destroyed. Children: one parent and N - 1 children, each child destroyed, then the
// parent. Tree: a tree of fan-out 8 destroyed through its root.
enum class Shape { Flat, Children, Tree };
// Immediate: DestroyImmediate. Deferred: Destroy, then the frame that carries it out. Unload: DestroyScene.
enum class Mode { Immediate, Deferred, Unload };

const char* ShapeName(Shape s) { return s == Shape::Flat ? "Flat" : s == Shape::Children ? "Children" : "Tree"; }
const char* ModeName(Mode m) {
  return m == Mode::Immediate ? "Immediate" : m == Mode::Deferred ? "Deferred" : "Unload";
}

constexpr int kFanOut = 8;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Returns what the benchmark destroys one by one: every root (Flat), every child then the parent (Children), or
// the root alone (Tree).
std::vector<engine::GameObject*> BuildEngine(engine::World& world, engine::Scene& scene, Shape shape, int n) {
  std::vector<engine::GameObject*> all;
  all.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = world.CreateGameObject("GameObject", &scene);
    go->AddComponent<Payload>();
    if (shape == Shape::Children && i > 0) {
      go->transform().SetParent(&all[0]->transform(), false);
    } else if (shape == Shape::Tree && i > 0) {
      go->transform().SetParent(&all[static_cast<std::size_t>((i - 1) / kFanOut)]->transform(), false);
    }
    all.push_back(go);
  }
  if (shape == Shape::Flat) return all;
  if (shape == Shape::Tree) return {all[0]};
  std::rotate(all.begin(), all.begin() + 1, all.end());
  return all;
}

void DestroyEngine(engine::World& world, engine::Scene& scene, Mode mode,
                   const std::vector<engine::GameObject*>& targets) {
  switch (mode) {
    case Mode::Immediate:
      for (engine::GameObject* go : targets) world.DestroyImmediate(go);
      break;
    case Mode::Deferred:
      for (engine::GameObject* go : targets) world.Destroy(go);
      world.Step(0.0f);
      break;
    case Mode::Unload:
      world.DestroyScene(scene);
      break;
  }
}

std::vector<std::unique_ptr<PlainNode>> BuildPlain(Shape shape, int n) {
  std::vector<std::unique_ptr<PlainNode>> roots;
  std::vector<PlainNode*> all;
  all.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto node = std::make_unique<PlainNode>();
    PlainNode* raw = node.get();
    PlainNode* parent = nullptr;
    if (shape == Shape::Children && i > 0) parent = all[0];
    if (shape == Shape::Tree && i > 0) parent = all[static_cast<std::size_t>((i - 1) / kFanOut)];
    if (parent != nullptr) {
      node->parent = parent;
      parent->children.push_back(std::move(node));
    } else {
      roots.push_back(std::move(node));
    }
    all.push_back(raw);
  }
  return roots;
}

// Each node freed where it sits, then each list emptied once.
void DestroyPlain(Shape shape, std::vector<std::unique_ptr<PlainNode>>& roots) {
  if (shape == Shape::Children) {
    auto& children = roots[0]->children;
    for (auto& child : children) child.reset();
    children.clear();
  }
  for (auto& root : roots) root.reset();
  roots.clear();
}

void BM_Destroy(benchmark::State& state, Shape shape, Mode mode, int n) {
  std::vector<double> engineTimes;
  std::vector<double> plainTimes;
  for (auto _ : state) {
    double engineSeconds = 0.0;
    {
      engine::World world;
      engine::Scene& scene = world.CreateScene("Level");
      const auto targets = BuildEngine(world, scene, shape, n);
      world.Step(0.0f);  // everything awake, enabled and started, as in a running level
      const auto start = Clock::now();
      DestroyEngine(world, scene, mode, targets);
      engineSeconds = Seconds(start, Clock::now());
    }
    auto roots = BuildPlain(shape, n);
    const auto start = Clock::now();
    DestroyPlain(shape, roots);
    const double plainSeconds = Seconds(start, Clock::now());
    benchmark::DoNotOptimize(roots.data());
    state.SetIterationTime(engineSeconds);
    engineTimes.push_back(engineSeconds);
    plainTimes.push_back(plainSeconds);
  }
  const double engineMs = Median(engineTimes) * 1e3;
  const double plainMs = Median(plainTimes) * 1e3;
  state.counters["engine_ms"] = engineMs;
  state.counters["plain_ms"] = plainMs;
  state.counters["ratio"] = plainMs > 0.0 ? engineMs / plainMs : 0.0;
  state.counters["ns/object"] = engineMs * 1e6 / n;
}

}  // namespace

int main(int argc, char** argv) {
  for (Shape shape : {Shape::Flat, Shape::Children, Shape::Tree}) {
    for (Mode mode : {Mode::Immediate, Mode::Deferred, Mode::Unload}) {
      for (int n : {1000, 10000, 30000}) {
        const std::string name =
            std::string("Destroy/") + ShapeName(shape) + "/" + ModeName(mode) + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { BM_Destroy(state, shape, mode, n); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
