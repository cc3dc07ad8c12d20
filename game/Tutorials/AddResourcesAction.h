#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class ResourceManager;

// Gives the player resources, then completes at once.
class AddResourcesAction : public BaseTutorialAction {
 public:
  // Its own record: a gift line, not a price or loot line.
  struct ResourceAmount {
    engine::AssetRef<ResourceId> resourceId;
    int amount = 0;

    template <class V>
    void Reflect(V& v) {
      v("resourceId", resourceId);
      v("amount", amount);
    }
  };

  std::vector<ResourceAmount> resourcesToAdd;
  ResourceManager* resourceManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("resourcesToAdd", resourcesToAdd);
  }
};

}  // namespace game
