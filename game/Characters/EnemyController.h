#pragma once

#include "engine/core/Ref.h"
#include "game/Characters/EntityController.h"

namespace game {

class IEntityRegistry;

// An enemy taken from its pool by the enemy factory: registered with the level's registry while alive, and
// granting its experience to the player when it dies.
class EnemyController : public EntityController {
 public:
  void Inject(engine::Resolver& resolver) override;

  using EntityController::Initialize;
  // A fresh start at the spawn location (a SpawnLocation component, or null), then registration.
  void Initialize(engine::Component* spawnLocation);
  engine::Component* SpawnLocation() const { return spawnLocation.Get(); }

  template <class V>
  void Reflect(V& v) {
    EntityController::Reflect(v);
  }

 protected:
  // Experience, loot and the death event, then the registry lets the enemy go.
  void OnDeath() override;
  void GrantExperience() override;

 private:
  IEntityRegistry* entityManager = nullptr;
  engine::Ref<engine::Component> spawnLocation;
};

}  // namespace game
