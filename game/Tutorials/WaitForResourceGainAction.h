#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class ResourceManager;

// Waits for one gain of the run wallet of at least the minimum amount (of the given resource, or of any);
// gains are not summed.
class WaitForResourceGainAction : public BaseTutorialAction {
 public:
  engine::AssetRef<ResourceId> resourceId;
  int minimumAmount = 1;
  ResourceManager* resourceManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("resourceId", resourceId);
    v("minimumAmount", minimumAmount);
  }

 protected:
  void Release() override;

 private:
  void OnItemAdded(const std::string& id, int amount);

  engine::Ref<ResourceManager> subscribedTo;
};

}  // namespace game
