/*
 * Supplies the file helpers, the scratch directory and the filled-in game record that save tests
 * share. Fixture files are read through ReadFile from a directory fixed at compile time. A test
 * that needs to write creates a TempDataDirectory, works below it, and loses the whole tree when
 * that object goes out of scope. PopulatedGameData builds its record purely in memory.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/SaveSystem/ChoiceTowerSaveData.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/GatheringBuildingSaveData.h"
#include "game/SaveSystem/PlayedOwnedUnitSaveData.h"
#include "game/SaveSystem/ResourceGenerationBuildingSaveData.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"

namespace game::save_test {

// A file that cannot be opened records a non-fatal failure and the function carries on, returning
// an empty string. Binary mode keeps line endings byte for byte, which matters when the text is
// compared exactly.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent directory must already exist, since opening an ofstream creates a file but no
// folders.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string Fixture(const std::string& name) {
  return ReadFile(std::filesystem::path(REDOUBT_FIXTURES_DIR) / "game" / "save" / name);
}

// A fresh data directory per test, removed afterwards.
class TempDataDirectory {
 public:
  TempDataDirectory() {
    std::random_device random;
    // The process id and a random number keep test processes that run at the same time out of each
    // other's directories.
    path_ = std::filesystem::temp_directory_path() /
            ("redoubt-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "data");
  }
  ~TempDataDirectory() {
    // Passing an error_code keeps remove_all from throwing on a filesystem error; an exception
    // leaving a destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would own the same path, and the first one destroyed would delete the tree under
  // the other.
  TempDataDirectory(const TempDataDirectory&) = delete;
  TempDataDirectory& operator=(const TempDataDirectory&) = delete;

  // The data directory; its parent is the test's own sandbox too, so escapes can be looked for there.
  std::filesystem::path data() const { return path_ / "data"; }
  std::filesystem::path sandbox() const { return path_; }

  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data())) names.push_back(entry.path().filename());
    // A directory iterator returns entries in no particular order, so they are sorted to be
    // comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// The record of populated_game_data.json.
inline std::shared_ptr<GameData> PopulatedGameData() {
  auto data = std::make_shared<GameData>();
  data->Name = "PlayerData";
  // The bytes C3 A4 are the UTF-8 form of one non-ASCII letter, so the record also carries text
  // beyond ASCII.
  data->clearedLevelIds = {"world-1", "v\xC3\xA4lley"};
  data->tutorials.emplace_back("tutorial-basics", true);

  auto run = std::make_shared<ActiveRunData>();
  run->LevelId = "world-2";
  run->currentWave = 3;
  run->StrongholdStats = std::make_shared<StrongholdStats>();
  run->StrongholdStats->SetSavedLevel(2);
  run->strongholdData = std::make_shared<StrongholdData>();
  run->strongholdData->StrongholdSections = {{SerializableGuid(1, 2, 3, 4294967295u), true},
                                             {SerializableGuid(5, 6, 7, 8), false}};
  run->PlayerStats = std::make_shared<PlayerSaveData>(4, 35);
  auto storage = std::make_shared<ResourceWallet>(-1, 20);
  storage->SetId(SerializableGuid(9, 10, 11, 12));
  storage->AddItem("stone", 6);
  run->StorageStats.push_back(storage);
  run->PlayedOwnedUnitSaveData.emplace_back(SerializableGuid(13, 14, 15, 16), true, 1);
  run->ChoiceTowersData.emplace_back(SerializableGuid(17, 18, 19, 20), true, 2, "archer");
  // Together with the line above, this covers an optional string that is set and one that is
  // absent.
  run->ChoiceTowersData.emplace_back(SerializableGuid(21, 22, 23, 24), false, 0, std::nullopt);
  run->GatheringBuildingStats.emplace_back(SerializableGuid(25, 26, 27, 28), true, 1);
  run->ResourceGenerationBuildingStats.emplace_back(SerializableGuid(29, 30, 31, 32), false, 0);
  // This wallet is used without being assigned here, so ActiveRunData must create it itself,
  // unlike the stronghold and player objects set above.
  run->ResourceWallet->AddItem("wood", 12);
  run->ResourceWallet->AddItem("stone", 0);
  run->ResourceWallet->AddItem("gold", 3);
  data->ActiveRunData = run;
  return data;
}

}  // namespace game::save_test
