/*
 * Stands in for a real gatherer in tests by keeping each credit in arrival order, with its
 * position taken from the object it sits on.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Gathering/IGatherer.h"

namespace game::test {

// A gatherer on a scene object that records every credit.
class RecordingGatherer : public engine::Component, public IGatherer {
 public:
  void AddToResourceWallet(const std::string& id, int amount) override { credited.emplace_back(id, amount); }
  engine::Vector3 Position() const override { return transform().position(); }
  template <class V>
  void Reflect(V&) {}
  // Sums across all resource ids, so wood and stone credits count together.
  int Total() const {
    int total = 0;
    for (const auto& credit : credited) total += credit.second;
    return total;
  }
  std::vector<std::pair<std::string, int>> credited;
};

}  // namespace game::test
