#pragma once

#include "engine/assets/TemplateRef.h"
#include "engine/di/LifetimeScope.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/Gameplay/Spawning/PlacementStrategy.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"

namespace game {

class GatheringService;
class PlayerController;

// The scope of a level scene, a child of the application scope: the level's managers found in its scene (with
// the waves and the spawn locations), the factories behind their interfaces, and one instance per level of each
// event channel. More managers and factories join it as they are built.
class GameplayLifetimeScope : public engine::LifetimeScope {
 public:
  // Editor field: registered as an instance when set.
  engine::AssetRef<PlacementStrategy> placementStrategy;
  // Editor field: the template the run creates the player from, registered as an instance when set.
  engine::TemplateRef<PlayerController> player;
  // Editor field: the gatherer worker template the gatherer factory creates workers from, registered as an
  // instance when set.
  engine::TemplateRef<GatheringService> gatherer;
  // Editor field, kept with the level's other references; the scope registers its own channel instead.
  engine::AssetRef<UpgradeFeedbackEventChannel> upgradeFeedbackEventChannel;
  // Editor field: the level's tower catalogue, registered as an instance when set.
  engine::AssetRef<TowerDataCollection> towerDataCollection;

  template <class V>
  void Reflect(V& v) {
    engine::LifetimeScope::Reflect(v);
    v("placementStrategy", placementStrategy);
    v("player", player);
    v("gatherer", gatherer);
    v("upgradeFeedbackEventChannel", upgradeFeedbackEventChannel);
    v("towerDataCollection", towerDataCollection);
  }

 protected:
  void Configure(engine::ContainerBuilder& builder) override;

 private:
  static void RegisterTutorialManager(engine::ContainerBuilder& builder);
};

}  // namespace game
