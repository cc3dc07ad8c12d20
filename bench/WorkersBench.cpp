#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BaselineRatio.h"
#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Json.h"
#include "engine/scenes/SceneManager.h"
#include "game/Characters/EntityController.h"
#include "game/GameModule.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/ICharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/PoolManager.h"

namespace {

using engine::Vector3;

constexpr int kWorkers = 100;
constexpr float kFrame = 1.0f / 60.0f;

// A node of endless charges paying 2 wood a gather, with two spots; its trigger is what a worker reaches.
const char* kNode = R"({"$type": "Template", "root": {"name": "Node",
  "components": [
    {"$type": "SphereCollider", "isTrigger": true, "radius": 0.5, "center": [0, 0.5, 0]},
    {"$type": "GatherableResource", "stats": "@bench/node_stats",
     "text": {"$ref": "Label", "component": "TextLabel"}, "gatherEffect": {"$ref": "Chips", "component": "ParticleSystem"},
     "gatheringSpots": [{"$ref": "West", "component": "GatheringSpot"}, {"$ref": "East", "component": "GatheringSpot"}]}],
  "children": [
    {"name": "Label", "components": [{"$type": "TextLabel"}]},
    {"name": "Chips", "components": [{"$type": "ParticleSystem", "main": {"playOnAwake": false}}]},
    {"name": "West", "transform": {"position": [-1.3, 0, 0]}, "components": [{"$type": "GatheringSpot"}]},
    {"name": "East", "transform": {"position": [1.3, 0, 0]}, "components": [{"$type": "GatheringSpot"}]}]}})";

// The first world's ground, walls and rocks with its navigation surface: the scene's objects that are geometry
// only, since the rest needs the level's services.
engine::Json FirstWorldGround() {
  std::ifstream in(std::string(REDOUBT_ASSETS_DIR) + "/scenes/world_1.json");
  const engine::Json scene = engine::Json::parse(in);
  engine::Json kept = engine::Json::array();
  for (const engine::Json& object : scene["objects"]) {
    const std::string name = object.value("name", std::string());
    if (name == "Navigation" || name == "Ground" || name == "Environment") kept.push_back(object);
  }
  return engine::Json{{"$type", "Scene"}, {"objects", kept}};
}

// Forty node positions on an 8 x 5 grid over the ground, and the storage's place in the middle.
std::vector<Vector3> NodePlaces() {
  std::vector<Vector3> places;
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 5; ++z) places.emplace_back(-35.0f + 10.0f * x, 0.0f, -22.0f + 19.0f * z);
  }
  return places;
}
const Vector3 kStorage(0.0f, 0.0f, 10.0f);

// One world with the first world's ground loaded and the managers the workers use.
class GroundWorld {
 public:
  GroundWorld() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    database.LoadFromJson("bench/node_stats",
                          engine::Json::parse(R"({"$type": "BaseGatherableStatsSO", "maxCharges": -1,
                             "resource": "@ids/resources/wood", "amountPerGather": 2})"));
    database.LoadFromJson("bench/node", engine::Json::parse(kNode));
    auto& scenes = world.Subsystem<engine::SceneManager>();
    scenes.SetAssetDatabase(database);
    engine::SceneOperation op = scenes.LoadSceneAsync(
        static_cast<engine::SceneAsset&>(database.LoadFromJson("bench/ground", FirstWorldGround())),
        engine::LoadSceneMode::Additive);
    while (!op.isDone()) world.StepFrames(1, kFrame);
    engine::GameObject* level = world.CreateGameObject("Level");
    level->SetActive(false);
    auto* gathering = level->AddComponent<game::GatheringManager>();
    auto* resources = level->AddComponent<game::ResourceManager>();
    auto* pools = level->AddComponent<game::PoolManager>();
    level->SetActive(true);
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*gathering);
    builder.RegisterComponent(*resources);
    builder.RegisterComponent(*pools);
    builder.Register<game::StatModifierFactory<>>().As<game::IStatModifierFactory<>>();
    builder.Register<game::CharacterStatsFactory>().As<game::ICharacterStatsFactory>();
    resolver = builder.Build();
  }

  engine::LogCapture quiet;
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  std::shared_ptr<engine::Resolver> resolver;
};

// The workers' side: 100 gatherer workers of the shipped template over 40 nodes, depositing into one storage.
class WorkerLevel : public GroundWorld {
 public:
  WorkerLevel() {
    for (const Vector3& place : NodePlaces()) {
      resolver->Instantiate(database.Load<engine::Template>("bench/node"), place, engine::Quat::identity());
    }
    engine::GameObject* shed = world.CreateGameObject("Storage");
    shed->SetActive(false);
    shed->transform().SetPosition(kStorage);
    storage = shed->AddComponent<game::ResourceStorage>();
    resolver->InjectGameObject(*shed);
    shed->SetActive(true);
    storage->Initialize();
    engine::Random random(5);
    for (int i = 0; i < kWorkers; ++i) {
      const Vector3 at(random.Range(-10.0f, 10.0f), 0.0f, random.Range(0.0f, 20.0f));
      engine::GameObject& worker = resolver->Instantiate(database.Load<engine::Template>("templates/gathering/worker"),
                                                         at, engine::Quat::identity());
      worker.GetComponent<engine::NavMeshAgent>()->Warp(at);
      worker.GetComponent<game::EntityController>()->Initialize();
      worker.GetComponent<game::GatheringService>()->AssignResourceStorage(storage);
    }
    // Past the start-up, so the workers are spread over their cycle.
    world.StepFrames(600, kFrame);
  }

  game::ResourceStorage* storage = nullptr;
};

// The baseline: the same number of plain agents of the worker's size and speed, each walking from a node to the
// storage and back, a new node each time.
class WalkerLevel : public GroundWorld {
 public:
  WalkerLevel() {
    engine::Random random(5);
    for (int i = 0; i < kWorkers; ++i) {
      const Vector3 at(random.Range(-10.0f, 10.0f), 0.0f, random.Range(0.0f, 20.0f));
      engine::GameObject* walker = world.CreateGameObject("Walker");
      walker->transform().SetPosition(at);
      auto* agent = walker->AddComponent<engine::NavMeshAgent>();
      agent->SetRadius(0.3f);
      agent->SetHeight(1.4f);
      agent->SetSpeed(4.0f);
      agent->Warp(at);
      agents.push_back(agent);
      next.push_back(i % static_cast<int>(places.size()));
      agent->SetDestination(places[static_cast<std::size_t>(next.back())]);
    }
    world.StepFrames(600, kFrame);
  }

  void Step() {
    world.Step(kFrame);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      engine::NavMeshAgent& agent = *agents[i];
      if (agent.pathPending() || agent.remainingDistance() > 1.0f) continue;
      const bool atStorage = glm::length(agent.transform().position() - kStorage) < 2.0f;
      if (atStorage) next[i] = (next[i] + 7) % static_cast<int>(places.size());
      agent.SetDestination(atStorage ? places[static_cast<std::size_t>(next[i])] : kStorage);
    }
  }

  std::vector<Vector3> places = NodePlaces();
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<int> next;
};

// One frame of 100 workers gathering, walking and depositing, against one frame of 100 agents that only walk
// the same kind of trips; both on the first world's ground, timed back to back.
void BM_WorkersFrame(benchmark::State& state) {
  WorkerLevel workers;
  WalkerLevel walkers;
  bench::RunPaired(
      state, "100 agents that only walk", [&] { workers.world.Step(kFrame); }, [&] { walkers.Step(); });
  state.counters["worker_us"] = state.counters["engine_s"] * 1e6 / kWorkers;
  state.counters["walker_us"] = state.counters["baseline_s"] * 1e6 / kWorkers;
  // What the workers brought in, to show they work rather than stand.
  state.counters["stored"] = workers.storage->Wallet()->GetTotalItemAmount();
}
BENCHMARK(BM_WorkersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithBaselines(argc, argv, {}); }
