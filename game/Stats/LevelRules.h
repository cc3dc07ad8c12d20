#pragma once

#include <climits>
#include <cstdint>
#include <string_view>

#include "game/Stats/ResourcePrice.h"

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

// Saturating int arithmetic for experience.
inline int SaturatingAdd(int a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

}  // namespace game::LevelRules
