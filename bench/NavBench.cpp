/*
 * Times navigation work on one generated level: baking the mesh, stepping a crowd of agents,
 * finding paths and sampling nearest points. Each benchmark builds its own world from the same
 * level code, so no run inherits another's state. Path finding and sampling come in two forms,
 * through the engine and through Detour directly, and both draw their points from one fixed-seed
 * list. The main function hands those pairs to the shared runner together with a label for each
 * baseline.
 */
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "engine/core/Random.h"

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Vector3;

// Clear of every block: the last one in the grid is centred on 3 * 12 + 2 = 38 and ends at 40,
// while the floor reaches 50.
const Vector3 kGoal(45.0f, 0.0f, 45.0f);

// A 100 x 100 m floor with a 7 x 7 grid of 4 x 2 x 4 m blocks.
void BuildLevel(engine::World& world) {
  auto box = [&](const Vector3& position, const Vector3& size) {
    engine::GameObject* go = world.CreateGameObject("Block");
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  // Centred half a metre down with a height of 1, so the walkable top lies at y = 0, the height
  // used by the starts, the goal and the query points.
  box(Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f));
  for (int x = -3; x <= 3; ++x) {
    // Centres run from -34 to 38 in steps of 12, which leaves lanes 8 m wide between blocks 4 m
    // wide. At y = 1 and 2 m high, each block stands exactly on the floor.
    for (int z = -3; z <= 3; ++z) box(Vector3(x * 12.0f + 2.0f, 1.0f, z * 12.0f + 2.0f), Vector3(4.0f, 2.0f, 4.0f));
  }
}

// The level with its navigation mesh baked.
struct BakedLevel {
  BakedLevel() {
    // The colliders have to exist before the bake, which is why both happen here, after the
    // members are initialised.
    BuildLevel(world);
    nav.Bake();
  }
  engine::EngineWorld world;
  // Must stay declared after world: members are initialised in declaration order, and this
  // reference is fetched from world.
  engine::NavMesh& nav = world.Subsystem<engine::NavMesh>();
};

// A Detour query over the engine's own mesh.
struct RawQuery {
  explicit RawQuery(const engine::NavMesh::DetourView& detour) : query(dtAllocNavMeshQuery()) {
    // The query keeps using the mesh, so the level has to outlive it; the benchmarks declare the
    // level first. 4096 caps the search nodes of one query.
    query->init(detour.mesh, 4096);
  }
  ~RawQuery() { dtFreeNavMeshQuery(query); }
  // The destructor frees the query, so a copy would free it twice.
  RawQuery(const RawQuery&) = delete;
  RawQuery& operator=(const RawQuery&) = delete;
  dtNavMeshQuery* operator->() const { return query; }
  dtNavMeshQuery* query;
};

void BM_NavMeshBake(benchmark::State& state) {
  engine::EngineWorld world;
  BuildLevel(world);
  engine::NavMesh& nav = world.Subsystem<engine::NavMesh>();
  // The level is built once, outside the loop, so an iteration costs one full bake of unchanged
  // geometry.
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);

// One frame of 500 agents crossing the level from the far corner towards one goal. Every 20 s of game time
// they are sent back, so the measurement stays on walking agents.
void BM_AgentsWalkToOneGoal(benchmark::State& state) {
  BakedLevel level;
  engine::EngineWorld& world = level.world;
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("Agent" + std::to_string(i));
    // Rows of 25, 1.5 m apart. Agent 499 has column 24 and row 19, so it starts at (-11, 0,
    // -18.5).
    const Vector3 start(-47.0f + static_cast<float>(i % 25) * 1.5f, 0.0f, -47.0f + static_cast<float>(i / 25) * 1.5f);
    go->transform().SetPosition(start);
    agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    starts.push_back(start);
  }
  auto sendOff = [&] {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      // Warp comes first, so the new destination is requested from the starting place and not from
      // wherever the agent had got to.
      agents[i]->Warp(starts[i]);
      agents[i]->SetDestination(kGoal);
    }
  };
  sendOff();
  int frame = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    // 1200 steps of 1/60 s make the 20 s; the reset itself is kept out of the measured time.
    if (++frame == 1200) {
      state.PauseTiming();
      sendOff();
      frame = 0;
      state.ResumeTiming();
    }
  }
  // Taken once after the last step, as a check that the crowd was still walking: agents at 0.1 or
  // slower do not count.
  int moving = 0;
  for (const auto* agent : agents) moving += glm::length(agent->velocity()) > 0.1f ? 1 : 0;
  state.counters["moving"] = moving;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AgentsWalkToOneGoal)->Arg(500)->Unit(benchmark::kMicrosecond);

// 200 start and end points scattered over the level (some inside blocks, snapped to the mesh nearby).
std::vector<std::pair<Vector3, Vector3>> QueryEnds() {
  // The fixed seed gives every caller the same pairs, so the engine and raw benchmarks answer
  // identical questions.
  engine::Random random(11);
  auto spot = [&] { return Vector3(random.Range(-48.0f, 48.0f), 0.0f, random.Range(-48.0f, 48.0f)); };
  std::vector<std::pair<Vector3, Vector3>> ends;
  for (int i = 0; i < 200; ++i) ends.emplace_back(spot(), spot());
  return ends;
}

// 200 path queries per iteration through NavMesh::CalculatePath (corners into a NavMeshPath).
void BM_NavPath(benchmark::State& state) {
  BakedLevel level;
  engine::NavMesh& nav = level.nav;
  const auto ends = QueryEnds();
  engine::NavMeshPath path;
  long long corners = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : ends) {
      // A failed query adds no corners yet still counts among the 200 in the average: 180 paths of
      // 4 corners and 20 failures give 720 / 200 = 3.6.
      if (nav.CalculatePath(from, to, path)) corners += static_cast<long long>(path.corners().size());
    }
  }
  benchmark::DoNotOptimize(corners);
  state.counters["corners/path"] = static_cast<double>(corners) / (static_cast<double>(state.iterations()) * 200.0);
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

// Raw Detour on the engine's own mesh: nearest polygons, findPath, findStraightPath, reused buffers.
void BM_NavPathRawDetour(benchmark::State& state) {
  BakedLevel level;
  engine::NavMesh& nav = level.nav;
  const engine::NavMesh::DetourView detour = nav.detour();
  const RawQuery query(detour);
  const float extents[3] = {detour.halfExtents.x, detour.halfExtents.y, detour.halfExtents.z};
  const auto ends = QueryEnds();
  // The sizes match the limits passed below, 1024 polygons and 256 corners of three floats. Raise
  // a limit only together with its buffer, or Detour may write past the end.
  std::vector<dtPolyRef> polys(1024);
  std::vector<float> straight(256 * 3);
  long long corners = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : ends) {
      const float a[3] = {from.x, from.y, from.z};
      const float b[3] = {to.x, to.y, to.z};
      dtPolyRef startRef = 0;
      dtPolyRef endRef = 0;
      float start[3];
      float end[3];
      query->findNearestPoly(a, extents, detour.filter, &startRef, start);
      query->findNearestPoly(b, extents, detour.filter, &endRef, end);
      // A reference of 0 means no polygon lay within the search box, so there is nothing to path
      // between.
      if (startRef == 0 || endRef == 0) continue;
      int polyCount = 0;
      query->findPath(startRef, endRef, start, end, detour.filter, polys.data(), &polyCount, 1024);
      if (polyCount == 0) continue;
      int cornerCount = 0;
      // Works on the snapped points and the polygon corridor from findPath; the null arguments
      // skip the per-corner flags and references, which are not needed here.
      query->findStraightPath(start, end, polys.data(), polyCount, straight.data(), nullptr, nullptr, &cornerCount,
                              256);
      corners += cornerCount;
    }
  }
  benchmark::DoNotOptimize(corners);
  state.counters["corners/path"] = static_cast<double>(corners) / (static_cast<double>(state.iterations()) * 200.0);
}
BENCHMARK(BM_NavPathRawDetour)->Unit(benchmark::kMicrosecond);

// 200 nearest-point queries within 3 m per iteration.
void BM_NavSamplePosition(benchmark::State& state) {
  BakedLevel level;
  engine::NavMesh& nav = level.nav;
  const auto ends = QueryEnds();
  long long found = 0;
  for (auto _ : state) {
    for (const auto& end : ends) {
      engine::NavMeshHit hit;
      // Sampling starts 1 m above the floor, so of the 3 m radius about 2.83 m is left sideways at
      // floor height (the root of 9 - 1).
      found += nav.SamplePosition(end.first + Vector3(0.0f, 1.0f, 0.0f), hit, 3.0f) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_NavSamplePosition)->Unit(benchmark::kMicrosecond);

// Detour's counterpart of the sampling above, with the same raised points and the same 3 m limit.
void BM_NavSamplePositionRawDetour(benchmark::State& state) {
  BakedLevel level;
  engine::NavMesh& nav = level.nav;
  const engine::NavMesh::DetourView detour = nav.detour();
  const RawQuery query(detour);
  const float extents[3] = {3.0f, 3.0f, 3.0f};
  const auto ends = QueryEnds();
  long long found = 0;
  for (auto _ : state) {
    for (const auto& end : ends) {
      const Vector3 p = end.first + Vector3(0.0f, 1.0f, 0.0f);
      const float center[3] = {p.x, p.y, p.z};
      dtPolyRef ref = 0;
      float nearest[3];
      query->findNearestPoly(center, extents, detour.filter, &ref, nearest);
      const float dx = nearest[0] - p.x;
      const float dy = nearest[1] - p.y;
      const float dz = nearest[2] - p.z;
      // Detour searches a box, whose corners are about 5.2 m away, so the squared distance narrows
      // it to a 3 m sphere. An offset of (2.5, -1, 2.5) fits the box but gives 13.5, more than 9,
      // and is not counted.
      found += ref != 0 && dx * dx + dy * dy + dz * dz <= 9.0f ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_NavSamplePositionRawDetour)->Unit(benchmark::kMicrosecond);

}  // namespace

// The names are plain strings repeating the registered function names, so renaming a benchmark
// means changing it here too; the compiler will not notice a mismatch.
int main(int argc, char** argv) {
  return bench::RunWithBaselines(
      argc, argv,
      {{"BM_NavPath", "BM_NavPathRawDetour", "raw Detour queries on the same mesh"},
       {"BM_NavSamplePosition", "BM_NavSamplePositionRawDetour", "raw Detour findNearestPoly on the same mesh"}});
}
