#pragma once

#include "engine/core/Ref.h"
#include "game/Events/HighlightGatherableResourcesEvent.h"
#include "game/UI/OffScreenIndicatorsBase.h"
#include "game/UI/ScopedService.h"

namespace game {

class EntityManager;
class HighlightGatherableResourcesChannel;
class SpawnLocationList;

// While the run asks for gatherable resources to be highlighted (between waves), keeps a marker at the edge of
// the screen for each of the stronghold's resource groups that is out of view.
class OffScreenGatheringSpotIndicators : public OffScreenIndicatorsBase {
 public:
  bool highlightResources = false;

  ScopedService<EntityManager> entityManager;
  // Not read.
  ScopedService<SpawnLocationList> spawnLocations;
  ScopedService<HighlightGatherableResourcesChannel> highlightGatherableResourcesChannel;

  void Inject(engine::Resolver& resolver) override;
  void OnHighlightGatherableResources(const HighlightGatherableResourcesEvent& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateIndicators() override;

 private:
  void StopLoop(bool removeArrows);
  void RestartLoop();

  // The channel the handler is on, so it comes off the same one.
  HighlightGatherableResourcesChannel* subscribedTo = nullptr;
};

}  // namespace game
