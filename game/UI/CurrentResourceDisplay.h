#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"
#include "game/UI/ResourceDisplay.h"
#include "game/UI/ScopedService.h"

namespace game {

class ResourceManager;
class ResourceWallet;

// Keeps one resource's amount in the run wallet on the heads-up display. A widget of the gameplay window, so
// it takes the level's resource manager at each opening of the window.
class CurrentResourceDisplay : public engine::Component {
 public:
  // Editor fields.
  engine::AssetRef<ResourceId> resourceToDisplay;
  engine::Ref<ResourceDisplay> resourceDisplay;

  ScopedService<ResourceManager> resourceManager;

  void Inject(engine::Resolver& resolver) override;
  bool InjectsOnDemand() const override { return true; }
  bool IsSubscribed() const { return isSubscribed; }

  template <class V>
  void Reflect(V& v) {
    v("resourceToDisplay", resourceToDisplay);
    v("resourceDisplay", resourceDisplay);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnItemChanged(const std::string& id, int newAmount);
  void Show(int amount);
  const std::string& Key() const;

  bool isSubscribed = false;
  // The wallet the handler is in; it may outlive the level in a saved record.
  std::weak_ptr<ResourceWallet> subscribedWallet;
};

}  // namespace game
