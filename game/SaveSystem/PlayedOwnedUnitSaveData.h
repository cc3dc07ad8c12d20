#pragma once

#include "game/SaveSystem/PurchasableSaveData.h"

namespace game {

// A bought unit or tower, matched by its persistent id. The name (with "Played") is also its member name in
// the save file, which other builds read.
class PlayedOwnedUnitSaveData : public PurchasableSaveData {
 public:
  using PurchasableSaveData::PurchasableSaveData;
};

}  // namespace game
