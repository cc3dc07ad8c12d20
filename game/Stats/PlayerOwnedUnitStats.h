#pragma once

#include "game/Stats/CharacterStats.h"

namespace game {

// Character stats with a purchased flag.
class PlayerOwnedUnitStats : public CharacterStats {
 public:
  using CharacterStats::CharacterStats;

  bool IsPurchased() const { return isPurchased; }
  void SetIsPurchased(bool value) { isPurchased = value; }

  // Also copies the purchased flag when the other holder has one.
  void CopyStateFrom(const CharacterStats& other) override;

 private:
  bool isPurchased = false;
};

}  // namespace game
