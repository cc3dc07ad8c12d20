#include "game/Stats/LevelRules.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::LevelRules {

int ReplayTarget(int savedLevel, int currentLevel, int maxLevel, std::string_view holderName) {
  if (savedLevel <= maxLevel || savedLevel <= currentLevel) return savedLevel;
  engine::Log::Warning("Saved level {} of {} is above its maximum level {}; stopping at level {}.", savedLevel,
                       holderName.empty() ? std::string_view("a stat holder") : holderName, maxLevel,
                       std::max(maxLevel, currentLevel));
  return maxLevel;
}

}  // namespace game::LevelRules
