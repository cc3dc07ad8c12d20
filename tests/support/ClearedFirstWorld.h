#pragma once

#include <filesystem>
#include <functional>

#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace app::testing {

// Writes the save of a player who has cleared the first world before, so the main menu offers a saved run
// rather than going on into the first world; `edit` changes the record before it is written.
inline void SaveClearedFirstWorld(const std::filesystem::path& dataDirectory,
                                  const std::function<void(game::GameData&)>& edit = {}) {
  game::GameData record;
  record.Name = "PlayerData";
  record.clearedLevelIds = {"World1"};
  if (edit) edit(record);
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService(serializer, dataDirectory, settings).Save(record);
}

}  // namespace app::testing
