#pragma once

#include "engine/assets/TemplateRef.h"
#include "game/Gameplay/Gathering/IGathererFactory.h"

namespace engine {
class Resolver;
}

namespace game {

// Made by the level scope's container: instantiates the scope's worker template through that scope, so each
// worker's services are injected, and starts it as an entity.
class GathererFactory : public IGathererFactory {
 public:
  explicit GathererFactory(engine::Resolver& resolver);
  GathererFactory(engine::Resolver& resolver, engine::TemplateRef<GatheringService> gathererPrefab)
      : resolver(resolver), gathererPrefab(std::move(gathererPrefab)) {}

  GatheringService* Create(const engine::Vector3& position, const engine::Quaternion& rotation) override;

 private:
  engine::Resolver& resolver;
  engine::TemplateRef<GatheringService> gathererPrefab;
};

}  // namespace game
