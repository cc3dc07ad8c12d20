#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/TutorialData.h"

namespace game {

// The saved state of the player: one record per device.
class GameData {
 public:
  std::optional<std::string> Name;
  std::optional<std::string> LastSceneAddressablePath;
  // The unfinished run, or null when there is none.
  std::shared_ptr<game::ActiveRunData> ActiveRunData;
  std::optional<std::string> highestClearedLevelId;
  // Scene ids of the levels won, each once, in the order first won.
  std::vector<std::string> clearedLevelIds;
  std::vector<TutorialData> tutorials;

  // The members in file order: the save reader and writer both follow this one list.
  template <class V>
  void Reflect(V& v) {
    v("Name", Name);
    v("LastSceneAddressablePath", LastSceneAddressablePath);
    v("ActiveRunData", ActiveRunData);
    v("highestClearedLevelId", highestClearedLevelId);
    v("clearedLevelIds", clearedLevelIds);
    v("tutorials", tutorials);
  }
};

}  // namespace game
