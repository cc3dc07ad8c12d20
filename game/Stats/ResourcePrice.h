#pragma once

#include <vector>

#include "game/Stats/Resource.h"

namespace game {

class ResourceWallet;

// A list of resource costs. Lines keep their order, and one resource may appear in several lines.
class ResourcePrice {
 public:
  std::vector<Resource> costs;

  // Affordable when, for every resource, the sum of its cost lines is covered by the amount held, so a
  // price of 5 + 3 wood needs 8 wood. A price without lines is affordable.
  bool CanAfford(const ResourceWallet& wallet) const;
  // The lines themselves, not a copy.
  std::vector<Resource>& GetCost() { return costs; }
  const std::vector<Resource>& GetCost() const { return costs; }
  // Appends the other price's lines in their order; equal resources are not merged.
  void Add(const ResourcePrice& price);

  template <class V>
  void Reflect(V& v) {
    v("costs", costs, {"price"});
  }
};

}  // namespace game
