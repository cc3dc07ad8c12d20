/*
 * Builds ResourceId assets and prices for a test and keeps them alive, so the pointers stored in a
 * price stay good for as long as the TestAssets object does.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Generic/ResourceId.h"
#include "game/Stats/ResourcePrice.h"

namespace game::test {

// Owns assets made in code for one test (a stand-in for the asset database).
class TestAssets {
 public:
  template <class T>
  T& Make() {
    auto asset = std::make_unique<T>();
    T& ref = *asset;
    owned.push_back(std::move(asset));
    return ref;
  }

  // An equal value gives back the same object, so two calls with "wood" yield one address and code
  // that compares ids by pointer sees one resource.
  ResourceId& Resource(const std::string& value) {
    for (ResourceId* id : resources) {
      if (id->value == value) return *id;
    }
    ResourceId& id = Make<ResourceId>();
    id.value = value;
    resources.push_back(&id);
    return id;
  }

  ResourcePrice Price(const std::vector<std::pair<std::string, int>>& lines) {
    ResourcePrice price;
    for (const auto& [id, amount] : lines) price.costs.push_back(game::Resource{&Resource(id), amount});
    return price;
  }

 private:
  // Holding pointers lets the vector grow without moving the assets, so references from Make
  // survive later calls.
  std::vector<std::unique_ptr<engine::Asset>> owned;
  std::vector<ResourceId*> resources;
};

}  // namespace game::test
