#include "game/Stats/ResourcePrice.h"

#include <cstdint>
#include <string>
#include <utility>

#include "game/Generic/InsertionOrderedMap.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

bool ResourcePrice::CanAfford(const ResourceWallet& wallet) const {
  // Lines of one resource are paid from the same holding, so they are summed before the comparison.
  InsertionOrderedMap<std::string, std::int64_t> needed;
  for (const Resource& line : costs) needed.Set(line.Key(), needed.GetOr(line.Key(), 0) + line.amount);
  for (const auto& [key, amount] : needed) {
    if (wallet.GetResource(key).second < amount) return false;
  }
  return true;
}

void ResourcePrice::Add(const ResourcePrice& price) {
  const std::vector<Resource> lines = price.costs;  // the price may be this one
  costs.insert(costs.end(), lines.begin(), lines.end());
}

}  // namespace game
