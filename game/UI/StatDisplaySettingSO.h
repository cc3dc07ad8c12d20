#pragma once

#include <string>

#include "engine/reflect/Asset.h"
#include "game/Stats/StatType.h"

namespace game {

// How one stat is named on screen.
class StatDisplaySettingSO : public engine::Asset {
 public:
  StatType statType = StatType::Damage;
  std::string displayName;
  // Not read: the sign comes from the value.
  std::string prefix = "+";
  // Shows the name without the number.
  bool hideValue = false;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("statType", statType);
    v("displayName", displayName);
    v("prefix", prefix);
    v("hideValue", hideValue);
  }
};

}  // namespace game
