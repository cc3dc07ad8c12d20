/*
 * Caps the level a save is replayed to and logs the failures of the level templates.
 */
#include "game/Stats/LevelRules.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::LevelRules {

int ReplayTarget(int savedLevel, int currentLevel, int maxLevel, std::string_view holderName) {
  // A saved level at or below the current one also returns unchanged, as the replay loop then does
  // nothing.
  if (savedLevel <= maxLevel || savedLevel <= currentLevel) return savedLevel;
  engine::Log::Warning("Saved level {} of {} is above its maximum level {}; stopping at level {}.", savedLevel,
                       holderName.empty() ? std::string_view("a stat holder") : holderName, maxLevel,
                       std::max(maxLevel, currentLevel));
  // May lie below the current level: saved 12, current 11 and maximum 10 return 10, and the holder
  // stays at 11, the level the warning names.
  return maxLevel;
}

void ReportRowWithoutStatUpgrade(int level, std::string_view holderName) {
  engine::Log::Error("A level {} row of {} has no stat upgrade; it adds nothing.", level, holderName);
}

// Logged at most once per ApplyLevelRows call, which stops there.
void ReportMissingModifierFactory(int level, std::string_view holderName) {
  engine::Log::Error("{} has no stat modifier factory; the upgrades of level {} add nothing.", holderName, level);
}

void ReportFailedPayment() { engine::Log::Error("If you got here something went wrong."); }

}  // namespace game::LevelRules
