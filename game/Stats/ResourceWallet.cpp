/*
 * Tests a whole resource price against the holdings, then takes it line by line.
 */
#include "game/Stats/ResourceWallet.h"

#include "game/Stats/ResourcePrice.h"

namespace game {

bool ResourceWallet::CanAfford(const ResourcePrice& price) const { return price.CanAfford(*this); }

bool ResourceWallet::TryPurchase(const ResourcePrice& price) { return CanAfford(price) && Pay(price); }

bool ResourceWallet::Pay(const ResourcePrice& price) {
  const std::vector<Resource> lines = price.GetCost();  // a handler may change the price's owner
  for (const Resource& line : lines) {
    // Each line sees what the earlier ones left: with 8 wood and lines of 5 and 3, the second
    // finds 3 and passes.
    if (GetItemAmount(line.Key()) < line.amount) return false;
    RemoveItem(line.Key(), line.amount);
  }
  return true;
}

}  // namespace game
