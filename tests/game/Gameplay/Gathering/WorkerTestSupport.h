#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "game/Gameplay/Gathering/IGatherable.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/GathererStats.h"

namespace game::test {

// A node that pays `amount` of `resource` per finished gather and counts them; its spots are children.
class FakeNode : public engine::Component, public IGatherable {
 public:
  std::string resource = "wood";
  int amount = 5;
  int completed = 0;
  std::vector<GatheringSpot*> spots;

  std::vector<GatheringSpot*> GatheringSpots() const override { return spots; }
  void OnGatheringComplete(IGatherer& gatherer) override {
    ++completed;
    gatherer.AddToResourceWallet(resource, amount);
  }
  void UpdateGatheringProgress(float) override {}
  bool CanGather() const override { return true; }
  void AddGatherer(IGatherer&) override {}
  void RemoveGatherer(IGatherer&) override {}
  engine::Event<>& OnChargeGained() override { return chargeGained; }
  engine::Vector3 GetPosition() const override { return transform().position(); }

  template <class V>
  void Reflect(V&) {}

 private:
  engine::Event<> chargeGained;
};

// A level with the run wallet and the gathering registry, and workers (a kinematic body each), nodes and
// storages made in code. The workers' stats: a 1 s cycle paid at half time, 5 units deposited a second.
class WorkerWorld {
 public:
  static constexpr float kFrame = 0.1f;

  WorkerWorld() {
    stats.gatheringDuration = 1.0f;
    stats.animationGatherTriggerDelay = 0.5f;
    stats.depositingSpeed = 5.0f;
    engine::GameObject* level = world.CreateGameObject("Level");
    manager = level->AddComponent<GatheringManager>();
    resources = level->AddComponent<ResourceManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*manager);
    builder.RegisterComponent(*resources);
    resolver = builder.Build();
  }

  GatheringService& Worker(const std::string& name, const engine::Vector3& at) {
    engine::GameObject& object = Inactive(name, at);
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* worker = object.AddComponent<GatheringService>();
    worker->gathererStats = &stats;
    resolver->InjectGameObject(object);
    object.SetActive(true);
    return *worker;
  }

  // A registered node with a spot at each of `spots` (offsets from the node).
  FakeNode& Node(const std::string& name, const engine::Vector3& at, const std::vector<engine::Vector3>& spots) {
    engine::GameObject& object = Inactive(name, at);
    object.AddComponent<engine::SphereCollider>();
    auto* node = object.AddComponent<FakeNode>();
    for (const engine::Vector3& offset : spots) {
      engine::GameObject* spot = world.CreateGameObject(name + "Spot");
      spot->transform().SetParent(&object.transform(), false);
      spot->transform().SetLocalPosition(offset);
      node->spots.push_back(spot->AddComponent<GatheringSpot>());
    }
    object.SetActive(true);
    manager->AddGatheringNodeToList(*node);
    return *node;
  }

  // A registered storage, with a wallet unless `withWallet` is false.
  ResourceStorage& Storage(const std::string& name, const engine::Vector3& at, bool withWallet = true) {
    engine::GameObject& object = Inactive(name, at);
    auto* storage = object.AddComponent<ResourceStorage>();
    resolver->InjectGameObject(object);
    object.SetActive(true);
    if (withWallet) storage->Initialize();
    world.StepFrames(1, kFrame);
    return *storage;
  }

  // The worker's trigger volume now holds the node.
  static void Reach(GatheringService& worker, FakeNode& node) {
    worker.OnTriggerEnter(*node.GetComponent<engine::SphereCollider>());
  }

  void Frames(int count) { world.StepFrames(count, kFrame); }

  engine::EngineWorld world;
  GathererStats stats;
  GatheringManager* manager = nullptr;
  ResourceManager* resources = nullptr;
  std::shared_ptr<engine::Resolver> resolver;

 private:
  engine::GameObject& Inactive(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->SetActive(false);
    object->transform().SetPosition(at);
    return *object;
  }
};

}  // namespace game::test
