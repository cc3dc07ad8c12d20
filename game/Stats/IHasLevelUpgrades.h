#pragma once

#include "engine/core/Object.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// Something the player levels up in an upgrade zone; its owner answers by forwarding to its stat holder.
class IHasLevelUpgrades : public engine::ObjectInterface {
 public:
  virtual ~IHasLevelUpgrades() = default;
  // A next level exists.
  virtual bool HasLevelUp() const = 0;
  // The next level's price; empty when there is none.
  virtual ResourcePrice GetLevelUpCost() const = 0;
  virtual bool CanAffordLevelUp(const ResourceWallet& wallet) const = 0;
  // Pays and levels up; false when it did not.
  virtual bool TryPurchaseLevelUp(ResourceWallet& wallet) = 0;
};

}  // namespace game
