#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class TutorialManager;
class UpgradeZone;

// Waits for a purchase in any zone tagged with the id; completes at once when none is tagged.
class WaitForUpgradePurchaseAction : public BaseTutorialAction {
 public:
  engine::AssetRef<TutorialObjectId> upgradeObjectId;
  TutorialManager* tutorialManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("upgradeObjectId", upgradeObjectId);
  }

 protected:
  void Release() override;

 private:
  void OnPurchase();

  std::vector<engine::Ref<UpgradeZone>> upgradeZones;
};

}  // namespace game
