#pragma once

#include "game/SaveSystem/PurchasableSaveData.h"

namespace game {

// A resource-generation building, matched by its persistent id.
class ResourceGenerationBuildingSaveData : public PurchasableSaveData {
 public:
  using PurchasableSaveData::PurchasableSaveData;
};

}  // namespace game
