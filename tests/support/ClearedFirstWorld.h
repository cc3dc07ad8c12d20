#pragma once

#include <filesystem>
#include <functional>

#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace app::testing {

// The id value under which the first world's tutorial is saved.
inline constexpr const char* kFirstWorldTutorialId = "world_1_tutorial";

// Writes the save of a player who has been through the first world's tutorial and nothing else, so the level
// plays without it; `edit` changes the record before it is written.
inline void SaveFinishedFirstWorldTutorial(const std::filesystem::path& dataDirectory,
                                           const std::function<void(game::GameData&)>& edit = {}) {
  game::GameData record;
  record.Name = "PlayerData";
  record.tutorials.emplace_back(kFirstWorldTutorialId, true);
  if (edit) edit(record);
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService(serializer, dataDirectory, settings).Save(record);
}

// Writes the save of a player who has cleared the first world before (and so been through its tutorial), so
// the main menu offers a saved run rather than going on into the first world; `edit` changes the record
// before it is written.
inline void SaveClearedFirstWorld(const std::filesystem::path& dataDirectory,
                                  const std::function<void(game::GameData&)>& edit = {}) {
  SaveFinishedFirstWorldTutorial(dataDirectory, [&](game::GameData& record) {
    record.clearedLevelIds = {"World1"};
    if (edit) edit(record);
  });
}

}  // namespace app::testing
