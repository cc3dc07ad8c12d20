#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GatherableResourceVisualState.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "game/Gameplay/Gathering/IGatherable.h"
#include "game/Stats/BaseGatherableStatsSO.h"

namespace game {

class GatheringController;
class GatheringManager;

// A resource node in the level: it pays one gather at a time, loses a charge per payout and recharges on a
// timer while below its maximum. A node with maxCharges -1 never runs out.
class GatherableResource : public engine::Component, public IGatherable {
 public:
  // Editor fields.
  engine::AssetRef<BaseGatherableStatsSO> stats;
  // When set, each payout flies to the gatherer; otherwise it is credited at once.
  engine::TemplateRef<FlyingResource> flyingResourcePrefab;
  std::vector<engine::Ref<GatheringSpot>> gatheringSpots;
  engine::Ref<engine::ParticleSystem> gatherEffect;
  std::vector<GatherableResourceVisualState> visualStates;
  engine::Ref<engine::TextLabel> text;

  void Inject(engine::Resolver& resolver) override;

  std::vector<GatheringSpot*> GatheringSpots() const override;
  void OnGatheringComplete(IGatherer& gatherer) override;
  void UpdateGatheringProgress(float) override {}
  void StartGathering(GatheringController&) {}
  bool CanGather() const override { return HasInfiniteCharges() || currentCharges > 0; }
  bool HasInfiniteCharges() const { return stats->MaxCharges() == -1; }
  float CurrentChargesPercentage() const;
  void AddGatherer(IGatherer& gatherer) override;
  void RemoveGatherer(IGatherer& gatherer) override;
  engine::Event<>& OnChargeGained() override { return onChargeGained; }
  engine::Event<>& OnGathered() { return onGathered; }
  engine::Vector3 GetPosition() const override;
  // The first spot, in list order, that no live worker holds; null when all are held.
  bool TryGetAvailableGatheringSpot(GatheringSpot*& spot) const;

  int CurrentCharges() const { return currentCharges; }
  // The recharge routine runs.
  bool IsRefreshing() const { return rechargeRoutine.IsRunning(); }
  const std::vector<engine::Ref<IGatherer>>& CurrentGatherers() const { return currentGatherers; }

  template <class V>
  void Reflect(V& v) {
    v("stats", stats);
    v("flyingResourcePrefab", flyingResourcePrefab);
    v("gatheringSpots", gatheringSpots);
    v("gatherEffect", gatherEffect);
    v("visualStates", visualStates);
    v("text", text);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AddCharge(int amount);
  void RefreshVisualState();
  engine::Routine Recharge();

  engine::Event<> onChargeGained;
  engine::Event<> onGathered;
  int currentCharges = 10;
  std::vector<engine::Ref<IGatherer>> currentGatherers;
  GatheringManager* gatheringManager = nullptr;
  std::weak_ptr<engine::Resolver> objectResolver;
  // Asked through the handle, so a routine stopped with its object does not read as running.
  engine::RoutineHandle rechargeRoutine;
  bool registered = false;
};

}  // namespace game
