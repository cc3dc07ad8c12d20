#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class EntityManager;
class GatherableResource;
class TutorialManager;

// Waits for the first gather from any resource node of the stronghold's resource groups; completes at once
// when there is none. The object id does not narrow the set.
class WaitForGatheringAction : public BaseTutorialAction {
 public:
  engine::AssetRef<TutorialObjectId> gatherableObjectId;
  TutorialManager* tutorialManager = nullptr;
  EntityManager* entityManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("gatherableObjectId", gatherableObjectId);
  }

 protected:
  void Release() override;

 private:
  void OnGathered();

  std::vector<engine::Ref<GatherableResource>> gatherableResources;
};

}  // namespace game
