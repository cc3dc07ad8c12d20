#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgrade.h"
#include "game/Stats/StatUpgradeSO.h"

namespace game {

class CharacterLevelUpgrade : public BaseLevelUpgrade {
 public:
  engine::AssetRef<StatUpgradeSO> statUpgrade;
  // Experience needed to reach the level.
  int experienceRequired = 0;

  int ExperienceRequired() const { return experienceRequired; }

  template <class V>
  void Reflect(V& v) {
    BaseLevelUpgrade::Reflect(v);
    v("statUpgrade", statUpgrade);
    v("experienceRequired", experienceRequired);
    RequireStatUpgrade(v, statUpgrade);
  }
};

}  // namespace game
