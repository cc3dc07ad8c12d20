#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

// Rules shared by every stat holder's levels.
namespace game::LevelRules {

// The price of a level: every row's price appended in order (equal resources are not merged).
template <class Rows>
ResourcePrice PriceOf(const Rows& rows) {
  ResourcePrice price;
  for (const auto& row : rows) price.Add(row.resourcePrice);
  return price;
}

// The level a saved level is replayed up to: never past the maximum, since a saved level comes from outside
// (an edited save must not hang the game). Warns when it has to stop short.
int ReplayTarget(int savedLevel, int currentLevel, int maxLevel, std::string_view holderName);

template <class Base>
bool HasLevelUp(int currentLevel, const engine::AssetRef<Base>& baseStats) {
  return currentLevel < MaxLevelOf(baseStats);
}

// The rows of the level after `level`; none without an asset, and none after the last int (a saved level comes
// from outside and may be any int).
template <class Base>
auto NextLevelRows(const engine::AssetRef<Base>& baseStats, int level) {
  using Rows = decltype(UpgradesForLevelOf(baseStats, level));
  return level < INT_MAX ? UpgradesForLevelOf(baseStats, level + 1) : Rows{};
}

// The price of the level after currentLevel; empty without an asset.
template <class Base>
ResourcePrice LevelUpCost(int currentLevel, const engine::AssetRef<Base>& baseStats) {
  return PriceOf(NextLevelRows(baseStats, currentLevel));
}

// The errors of ApplyLevelRows and of a payment refused after its price was found affordable, logged out of
// line.
void ReportRowWithoutStatUpgrade(int level, std::string_view holderName);
void ReportMissingModifierFactory(int level, std::string_view holderName);
void ReportFailedPayment();

// Turns the rows of the level just reached into modifiers on the holder and returns those rows (none
// without an asset). A row without a stat upgrade is skipped; without a factory nothing more is applied.
template <class Holder, class Base, class Factory>
auto ApplyLevelRows(Holder& holder, const engine::AssetRef<Base>& baseStats,
                    const std::shared_ptr<Factory>& statModifierFactory, int level) {
  auto rows = UpgradesForLevelOf(baseStats, level);
  for (const auto& row : rows) {
    // Loaded content always names the asset; a table made in code might not.
    if (!row.statUpgrade) {
      ReportRowWithoutStatUpgrade(level, baseStats->name());
      continue;
    }
    if (!statModifierFactory) {
      ReportMissingModifierFactory(level, baseStats->name());
      break;
    }
    row.statUpgrade->ApplyStatToCharacter(holder, *statModifierFactory);
  }
  return rows;
}

// Replays the holder's level-ups up to a saved level (see ReplayTarget).
template <class Holder, class Base>
void ReplayToLevel(Holder& holder, int savedLevel, const engine::AssetRef<Base>& baseStats) {
  const int target =
      ReplayTarget(savedLevel, holder.Level(), MaxLevelOf(baseStats), baseStats ? baseStats->name() : std::string());
  while (holder.Level() < target) holder.LevelUp();
}

// Pays the next level's price and levels up; false at the top level or when unaffordable.
template <class Holder>
bool TryPurchaseLevelUp(Holder& holder, ResourceWallet& wallet) {
  if (!holder.HasLevelUp() || !holder.CanAffordLevelUp(wallet)) return false;
  // Affordable was just asked; paying asks no more, so a payment cut short by a handler is reported.
  if (wallet.Pay(holder.GetLevelUpCost())) {
    holder.LevelUp();
    return true;
  }
  ReportFailedPayment();
  return false;
}

// Saturating int arithmetic for experience.
inline int SaturatingAdd(int a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

}  // namespace game::LevelRules
