#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Vector3;

const Vector3 kGoal(45.0f, 0.0f, 45.0f);

// A 100 x 100 m floor with a 7 x 7 grid of 4 x 2 x 4 m blocks.
void BuildLevel(engine::World& world) {
  auto box = [&](const Vector3& position, const Vector3& size) {
    engine::GameObject* go = world.CreateGameObject("Block");
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  box(Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f));
  for (int x = -3; x <= 3; ++x) {
    for (int z = -3; z <= 3; ++z) box(Vector3(x * 12.0f + 2.0f, 1.0f, z * 12.0f + 2.0f), Vector3(4.0f, 2.0f, 4.0f));
  }
}

void BM_NavMeshBake(benchmark::State& state) {
  engine::EngineWorld world;
  BuildLevel(world);
  engine::NavMesh& nav = world.Subsystem<engine::NavMesh>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);

// One frame of 500 agents crossing the level from the far corner towards one goal. Every 20 s of game time
// they are sent back, so the measurement stays on walking agents.
void BM_AgentsWalkToOneGoal(benchmark::State& state) {
  engine::EngineWorld world;
  BuildLevel(world);
  engine::NavMesh& nav = world.Subsystem<engine::NavMesh>();
  nav.Bake();
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("Agent" + std::to_string(i));
    const Vector3 start(-47.0f + static_cast<float>(i % 25) * 1.5f, 0.0f, -47.0f + static_cast<float>(i / 25) * 1.5f);
    go->transform().SetPosition(start);
    agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    starts.push_back(start);
  }
  auto sendOff = [&] {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      agents[i]->Warp(starts[i]);
      agents[i]->SetDestination(kGoal);
    }
  };
  sendOff();
  int frame = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    if (++frame == 1200) {
      state.PauseTiming();
      sendOff();
      frame = 0;
      state.ResumeTiming();
    }
  }
  int moving = 0;
  for (const auto* agent : agents) moving += glm::length(agent->velocity()) > 0.1f ? 1 : 0;
  state.counters["moving"] = moving;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AgentsWalkToOneGoal)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
