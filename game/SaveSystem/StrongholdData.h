#pragma once

#include <vector>

#include "game/SaveSystem/StrongholdSectionSaveData.h"

namespace game {

// The purchased state of every stronghold section.
class StrongholdData {
 public:
  std::vector<StrongholdSectionSaveData> StrongholdSections;
};

}  // namespace game
