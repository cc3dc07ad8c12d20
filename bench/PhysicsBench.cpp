#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// 1,000 colliders (spheres and boxes on two layers) scattered over 100 x 100 m, and 1,000 overlap-sphere
// queries of radius 3 per frame into a 50-slot buffer, like area damage does. Argument: auto-sync on (1), or
// off with one explicit sync per frame (0).
void BM_OverlapSphere(benchmark::State& state) {
  engine::EngineWorld world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  physics.SetAutoSyncTransforms(state.range(0) != 0);
  engine::Random random(7);
  auto spot = [&] { return Vector3(random.Range(-50.0f, 50.0f), random.Range(0.0f, 2.0f), random.Range(-50.0f, 50.0f)); };
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* go = world.CreateGameObject("Collider" + std::to_string(i));
    go->transform().SetPosition(spot());
    go->SetLayer(i % 2 == 0 ? 7 : 8);
    if (i % 3 == 0) {
      go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 2.0f, 1.0f));
    } else {
      go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    }
  }
  std::array<Vector3, 1000> centers{};
  for (Vector3& c : centers) c = spot();
  std::array<engine::Collider*, 50> buffer{};
  const std::uint32_t mask = engine::LayerMask::Bit(7);
  long long found = 0;
  for (auto _ : state) {
    if (!physics.autoSyncTransforms()) physics.SyncTransforms();
    for (const Vector3& c : centers) found += physics.OverlapSphere(c, 3.0f, buffer, mask);
  }
  benchmark::DoNotOptimize(found);
  state.counters["hits/query"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 1000.0);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OverlapSphere)->ArgName("autoSync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
