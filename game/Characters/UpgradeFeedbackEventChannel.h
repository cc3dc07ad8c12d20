#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "game/Stats/StatUpgrade.h"

namespace game {

// What a tower or unit announces when it reaches a level: itself and the stat upgrades of that level.
struct UpgradeFeedbackData {
  engine::Ref<engine::GameObject> Tower;
  std::vector<StatUpgrade> upgrades;
};

// A content asset shared by reference between the units that level up and the upgrade texts; its callback
// list is run-time state, the one thing of it that changes in play.
class UpgradeFeedbackEventChannel : public engine::Asset {
 public:
  engine::Event<const UpgradeFeedbackData&> OnRaised;

  void Raise(const UpgradeFeedbackData& data) { OnRaised.Invoke(data); }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
  }
};

}  // namespace game
