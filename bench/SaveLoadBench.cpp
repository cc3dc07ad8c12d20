#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/GatheringBuildingSaveData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/SaveSystem/TutorialData.h"
#include "game/Stats/ResourceWallet.h"

namespace {

// A late-game record: a full wallet, many buildings and storages, every tutorial seen.
std::shared_ptr<game::GameData> MakeRecord() {
  auto data = std::make_shared<game::GameData>();
  data->Name = "PlayerData";
  for (int i = 0; i < 20; ++i) {
    data->clearedLevelIds.push_back("world_" + std::to_string(i));
    data->tutorials.emplace_back("tutorial_" + std::to_string(i), true);
  }
  auto run = std::make_shared<game::ActiveRunData>();
  run->LevelId = "world_21";
  run->currentWave = 12;
  run->ResourceWallet = std::make_shared<game::ResourceWallet>();
  for (int r = 0; r < 10; ++r) run->ResourceWallet->AddItem("resource_" + std::to_string(r), 100 + r);
  for (int i = 0; i < 50; ++i) {
    game::GatheringBuildingSaveData building;
    building.id = game::SerializableGuid(static_cast<std::uint32_t>(i), 2, 3, 4);
    building.isPurchased = true;
    building.currentLevel = i % 5;
    run->GatheringBuildingStats.push_back(building);
  }
  for (int i = 0; i < 20; ++i) {
    auto storage = std::make_shared<game::ResourceWallet>(-1, 50);
    storage->AddItem("resource_" + std::to_string(i % 10), 25);
    run->StorageStats.push_back(storage);
  }
  data->ActiveRunData = run;
  return data;
}

void BM_SaveFileRoundTrip(benchmark::State& state) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("redoubt-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService service(serializer, directory, settings);
  const auto record = MakeRecord();
  for (auto _ : state) {
    service.Save(*record);
    benchmark::DoNotOptimize(service.Load("PlayerData"));
  }
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_SaveFileRoundTrip)->Unit(benchmark::kMillisecond);

void BM_EncodeAndDecode(benchmark::State& state) {
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService service(serializer, std::filesystem::temp_directory_path(), settings);
  const auto record = MakeRecord();
  for (auto _ : state) {
    const std::string text = service.EncryptData(serializer.Serialize(*record));
    benchmark::DoNotOptimize(serializer.Deserialize<game::GameData>(service.DecryptData(text)));
  }
}
BENCHMARK(BM_EncodeAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
