#pragma once

#include "engine/core/Object.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// Something the player buys in a purchase zone; its owner answers by forwarding to its stat holder.
class IPurchasable : public engine::ObjectInterface {
 public:
  virtual ~IPurchasable() = default;
  // May be bought at all.
  virtual bool IsPurchasable() const = 0;
  virtual bool IsPurchased() const = 0;
  virtual bool CanAffordPurchase(const ResourceWallet& wallet) const = 0;
  // Pays and marks it bought; false when it did not buy.
  virtual bool TryPurchase(ResourceWallet& wallet) = 0;
  virtual const ResourcePrice& GetPurchaseCost() const = 0;
};

}  // namespace game
