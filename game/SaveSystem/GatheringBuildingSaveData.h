#pragma once

#include "game/SaveSystem/PurchasableSaveData.h"

namespace game {

// A gathering building, matched by its persistent id.
class GatheringBuildingSaveData : public PurchasableSaveData {
 public:
  using PurchasableSaveData::PurchasableSaveData;
};

}  // namespace game
