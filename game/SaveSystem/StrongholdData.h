#pragma once

#include <vector>

#include "game/SaveSystem/StrongholdSectionSaveData.h"

namespace game {

// The purchased state of every stronghold section.
class StrongholdData {
 public:
  std::vector<StrongholdSectionSaveData> StrongholdSections;

  template <class V>
  void Reflect(V& v) {
    v("StrongholdSections", StrongholdSections);
  }
};

}  // namespace game
