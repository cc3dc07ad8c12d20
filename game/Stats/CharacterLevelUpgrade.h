/*
 * Adds an experience requirement to a level row that carries a stat upgrade.
 */
#pragma once

#include "game/Stats/StatLevelUpgrade.h"
#include "game/Stats/StatUpgradeSO.h"

namespace game {

// When several rows share a level, GetLevelUpRequiredExperience reads only the first one's
// requirement.
class CharacterLevelUpgrade : public StatLevelUpgrade<StatUpgradeSO> {
 public:
  // Experience needed to reach the level.
  int experienceRequired = 0;

  int ExperienceRequired() const { return experienceRequired; }

  template <class V>
  void Reflect(V& v) {
    ReflectRow(v);
    v("experienceRequired", experienceRequired);
    RequireStatUpgrade(v);
  }
};

}  // namespace game
