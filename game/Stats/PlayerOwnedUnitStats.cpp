/*
 * Extends the character-stats copy with the purchased flag; a source of another type leaves the
 * flag as it was.
 */
#include "game/Stats/PlayerOwnedUnitStats.h"

namespace game {

void PlayerOwnedUnitStats::CopyStateFrom(const CharacterStats& other) {
  CharacterStats::CopyStateFrom(other);
  if (const auto* unit = dynamic_cast<const PlayerOwnedUnitStats*>(&other)) isPurchased = unit->isPurchased;
}

}  // namespace game
