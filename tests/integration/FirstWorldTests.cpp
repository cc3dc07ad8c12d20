#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/JsonText.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Files.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/Buildings/GatheringBuilding.h"
#include "game/Gameplay/Buildings/ResourceGenerationBuilding.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatheringController.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocation.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/PlayerSaveData.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"
#include "tests/support/ClearedFirstWorld.h"
#include "tests/support/SavedRecords.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = app::AutopilotResult::Outcome;

// The shipped game over a data directory of its own, played by the autopilot.
struct Game {
  explicit Game(const std::filesystem::path& directory,
                app::testing::FirstLaunch firstLaunch = app::testing::FirstLaunch::AsShipped)
      : host(app::testing::MakeShippedHost(directory, firstLaunch)) {}

  app::AutopilotResult Play(app::AutopilotOptions options = {}) {
    options.report = [this](const std::string& line) {
      lines.push_back(line);
      if (onLine) onLine(line);
    };
    host->Start();
    return app::Autopilot(host->world(), options).Run();
  }
  template <class T>
  T* Find() {
    return host->world().FindAnyObjectByType<T>(true);
  }

  std::unique_ptr<app::GameHost> host;
  std::vector<std::string> lines;
  // Called with each line as it is written, while the game is in that state.
  std::function<void(const std::string&)> onLine;
};

using app::testing::AnalyticsLines;
using app::testing::DecodedSave;
using app::testing::EventsNamed;

int WaveCount(Game& game) {
  // The level is gone by the end; its wave list is content.
  return static_cast<int>(game.host->content().Load<game::WaveConfig>("waves/world_1").GetWaveCount());
}

// A fresh player plays the first world from start-up to victory and back to the menu: one start and one end
// line per wave, the level cleared in the save file with no run left, and the run's analytics.
TEST(FirstWorldTest, TheAutopilotWinsTheFirstWorldAndReturnsToTheMenu) {
  engine::LogCapture log;
  engine::testing::TempDirectory data;
  Game game(data.path());
  bool heardVictory = false;
  game.onLine = [&](const std::string& line) {
    if (!line.starts_with("Wave 4 ended")) return;
    const engine::AudioSource& music = *game.Find<game::SoundManager>()->musicSource;
    heardVictory = music.clip() == &game.host->content().Load<engine::AudioClip>("audio/victory") && !music.loop();
  };
  const app::AutopilotResult result = game.Play();
  ASSERT_EQ(result.outcome, Outcome::Victory) << result.failure << "\n" << testing::PrintToString(game.lines);
  EXPECT_TRUE(app::InputScript::IsWindowShown(game.host->world(), "MainMenuWindow"));
  EXPECT_EQ(game.host->world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_1"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0);

  const int waves = WaveCount(game);
  ASSERT_EQ(game.lines.size(), static_cast<std::size_t>(2 * waves + 1));
  const testing::Matcher<std::string> wave = testing::MatchesRegex(
      "Wave [0-9]+ (started|ended): killed [0-9]+, resources [a-z0-9= ]+, player [0-9]+/[0-9]+, "
      "gate [0-9]+/[0-9]+(, bought [a-z0-9 ,]+)?(, repaired [a-z ,]+)?(, collected [0-9]+ from storages)?");
  std::string bought;
  bool collected = false;
  for (std::size_t i = 0; i + 1 < game.lines.size(); ++i) {
    EXPECT_THAT(game.lines[i], wave);
    const std::string expected = "Wave " + std::to_string(i / 2 + 1) + (i % 2 == 0 ? " started:" : " ended:");
    EXPECT_THAT(game.lines[i], testing::StartsWith(expected));
    if (const auto at = game.lines[i].find(", bought "); at != std::string::npos) bought += game.lines[i].substr(at);
    collected = collected || game.lines[i].find(", collected ") != std::string::npos;
  }
  // The economy: a gathering building's workers fill its storage, which the player empties; the mine pays.
  EXPECT_THAT(bought, testing::HasSubstr("lumber camp"));
  EXPECT_THAT(bought, testing::HasSubstr("mine"));
  EXPECT_TRUE(collected);
  // The level places no towers: the run is won with what the wallet bought.
  EXPECT_THAT(bought, testing::ContainsRegex("[a-z]+ tower(,|$)"));
  EXPECT_THAT(bought, testing::HasSubstr("tower level 1"));
  EXPECT_THAT(bought, testing::HasSubstr("stronghold level 1"));
  EXPECT_THAT(game.lines.front(), testing::StartsWith("Wave 1 started: killed 0, resources none, "));
  EXPECT_EQ(game.lines.back(), "Result: victory after " + std::to_string(result.frames) + " frames");
  // The game itself says how the run ended, with or without an autopilot, and the victory is heard.
  EXPECT_TRUE(heardVictory);
  EXPECT_THAT(log.Messages(engine::LogLevel::Info),
              testing::Contains(testing::MatchesRegex("Run ended: victory in wave 4 after [0-9]+ frames")));

  const std::shared_ptr<game::GameData> save = DecodedSave(data.path());
  ASSERT_NE(save, nullptr);
  EXPECT_THAT(save->clearedLevelIds, testing::ElementsAre("World1"));
  EXPECT_EQ(save->ActiveRunData, nullptr);

  const std::vector<engine::Json> analytics = AnalyticsLines(data.path());
  const auto runStarts = EventsNamed(analytics, "run_start");
  ASSERT_EQ(runStarts.size(), 1u);
  EXPECT_EQ(runStarts[0]["params"]["is_continued"], 0);  // flags are sent as numbers
  const auto waveStarts = EventsNamed(analytics, "wave_start");
  ASSERT_EQ(waveStarts.size(), static_cast<std::size_t>(waves));
  for (int n = 0; n < waves; ++n) EXPECT_EQ(waveStarts[n]["params"]["wave_number"], n + 1);
  const auto ends = EventsNamed(analytics, "run_finished");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["params"]["result"], 1);
  EXPECT_EQ(ends[0]["params"]["wave_number"], waves);
}

// A gate hurt when the first wave is over (by an enemy that got through, say) is repaired by the player in
// the break: it stands in the repair zone by the gate until the gate is whole, and says so in its next line.
TEST(FirstWorldTest, TheAutopilotRepairsAHurtGateBetweenWaves) {
  engine::testing::TempDirectory data;
  // Past the tutorial, which would lead the first waves itself.
  app::testing::SaveFinishedFirstWorldTutorial(data.path());
  Game game(data.path());
  std::string secondWave;
  game.onLine = [&](const std::string& line) {
    if (line.starts_with("Wave 1 ended")) {
      auto& gate = *game.Find<game::Stronghold>()->structures.at(0)->GetComponent<game::BaseHealthController>();
      gate.TakeDamage(100.0f);
    }
    if (line.starts_with("Wave 2 started")) secondWave = line;
  };
  app::AutopilotOptions options;
  options.frameLimit = 60 * 60;  // the second wave starts 55 s after the first
  game.Play(options);
  EXPECT_THAT(secondWave, testing::EndsWith(", repaired gate"));
  int gate = 0;
  ASSERT_EQ(std::sscanf(secondWave.substr(secondWave.find("gate ")).c_str(), "gate %d/", &gate), 1);
  EXPECT_GT(gate, 500);
}

float FlatDistanceToPath(const engine::Vector3& point, const std::vector<engine::Vector3>& corners) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector2 a(corners[i - 1].x, corners[i - 1].z);
    const engine::Vector2 b(corners[i].x, corners[i].z);
    const engine::Vector2 p(point.x, point.z);
    const engine::Vector2 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// The first world's resource nodes: trees, rocks and a gold vein that never runs out, all in the stronghold's
// groups and in the level's registry, each on the walkable surface, reachable from where the player starts and
// well away from the enemies' ways in; the stronghold's storage piles show the run wallet.
TEST(FirstWorldTest, TheResourceNodesLieWithinTheFirstWorldsReachAndOutOfTheEnemiesWay) {
  engine::testing::TempDirectory data;
  Game game(data.path());
  bool checked = false;
  game.onLine = [&](const std::string& line) {
    if (!line.starts_with("Wave 1 started") || checked) return;
    checked = true;
    const game::Stronghold& stronghold = *game.Find<game::Stronghold>();
    const std::vector<game::GatherableResource*> nodes = stronghold.GatherableResources();
    EXPECT_EQ(game.Find<game::GatheringManager>()->GetGatheringNodes().size(), nodes.size());
    std::set<std::string> kinds;
    int unlimited = 0;
    const auto& nav = game.host->world().Subsystem<engine::NavMesh>();
    const engine::Vector3 spawn = stronghold.GetPlayerSpawnPosition()->position();
    std::vector<std::vector<engine::Vector3>> ways;
    for (const game::SpawnLocation* portal : game.Find<game::SpawnLocationList>()->GetSpawnLocations()) {
      engine::NavMeshPath way;
      ASSERT_TRUE(
          nav.CalculatePath(portal->transform().position(), portal->GetMainTarget()->transform().position(), way));
      ways.push_back(way.corners());
    }
    ASSERT_FALSE(ways.empty());
    for (const game::GatherableResource* node : nodes) {
      const std::string name = node->gameObject().name();
      kinds.insert(node->stats->Resource()->value);
      unlimited += node->HasInfiniteCharges() ? 1 : 0;
      engine::NavMeshHit hit;
      ASSERT_TRUE(nav.SamplePosition(node->GetPosition(), hit, 0.5f)) << name;
      engine::NavMeshPath path;
      ASSERT_TRUE(nav.CalculatePath(spawn, hit.position, path)) << name;
      EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete) << name;
      for (const auto& way : ways) EXPECT_GT(FlatDistanceToPath(node->GetPosition(), way), 10.0f) << name;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"gold", "stone", "wood"}));
    EXPECT_EQ(unlimited, 1);
    ASSERT_NE(stronghold.storageSpace.Get(), nullptr);
    EXPECT_EQ(stronghold.storageSpace->Wallet(), game.Find<game::ResourceManager>()->Wallet());
  };
  app::AutopilotOptions options;
  options.frameLimit = 60 * 20;
  game.Play(options);
  EXPECT_TRUE(checked);
}

// The enemies' loot alone does not pay for the towers a win needs: a player who never gathers loses.
TEST(FirstWorldTest, WithoutGatheringTheFirstWorldIsLost) {
  engine::testing::TempDirectory data;
  // Past the tutorial, whose gathering step would hold the waves back for ever.
  app::testing::SaveFinishedFirstWorldTutorial(data.path());
  Game game(data.path());
  game.onLine = [&](const std::string& line) {
    if (!line.starts_with("Wave 1 started")) return;
    // Its trigger volume switched off, the player's gathering never hears a node.
    game.Find<game::GatheringController>()->gameObject().SetActive(false);
  };
  const app::AutopilotResult result = game.Play();
  EXPECT_EQ(result.outcome, Outcome::Defeat) << testing::PrintToString(game.lines);
}

// In the level, a drag on the lower part of the screen is the on-screen stick: the player walks while it is held.
TEST(FirstWorldTest, ADragOnTheStickWalksThePlayer) {
  engine::testing::TempDirectory data;
  Game game(data.path(), app::testing::FirstLaunch::AtTheMenu);
  game.host->Start();
  engine::World& world = game.host->world();
  auto reached = app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1},
      {"press": "Canvas/MainMenuWindow/WorldList/Content/Outpost"}, {"waitFor": {"window": "GameplayWindow"}},
      {"wait": 1}])",
                                         "t")
                     .Run(world);
  ASSERT_TRUE(reached.completed) << reached.failure;
  game::PlayerController* player = game.Find<game::EntityManager>()->GetPlayer();
  ASSERT_NE(player, nullptr);
  const engine::Vector3 before = player->transform().position();
  const auto dragged =
      app::InputScript::Parse(R"([{"drag": {"from": [540, 400], "to": [540, 600], "seconds": 0.5}}])", "t").Run(world);
  ASSERT_TRUE(dragged.completed) << dragged.failure;
  const engine::Vector3 after = player->transform().position();
  // Screen y grows upward: an upward drag walks away from the camera, toward the gate.
  EXPECT_GT(after.z - before.z, 1.0f);
  EXPECT_NEAR(after.x, before.x, 0.1f);
}

// A player who only takes the first step loses: the result window shows the defeat and nothing is cleared.
TEST(FirstWorldTest, AnIdlePlayerLosesAndClearsNothing) {
  engine::LogCapture log;
  engine::testing::TempDirectory data;
  Game game(data.path());
  app::AutopilotOptions options;
  options.play = app::AutopilotOptions::Play::Idle;
  const app::AutopilotResult result = game.Play(options);
  ASSERT_EQ(result.outcome, Outcome::Defeat) << result.failure;
  EXPECT_THAT(game.lines.back(), testing::StartsWith("Result: defeat after "));
  engine::World& world = game.host->world();
  EXPECT_TRUE(app::InputScript::FindObject(world, "Canvas/GameResultWindow/Defeat")->activeSelf());
  EXPECT_FALSE(app::InputScript::FindObject(world, "Canvas/GameResultWindow/Victory")->activeSelf());
  EXPECT_THAT(log.Messages(engine::LogLevel::Info),
              testing::Contains(testing::MatchesRegex("Run ended: defeat in wave [1-4] after [0-9]+ frames")));
  // The level's end is heard: the scene names a clip for each end (the victory test hears its own).
  const std::string scene = engine::Files::ReadAllText(REDOUBT_ASSETS_DIR "/scenes/world_1.json");
  EXPECT_THAT(scene, testing::HasSubstr(R"("victorySound": "@audio/victory", "defeatSound": "@audio/defeat")"));
  game.host->content().Load<engine::AudioClip>("audio/defeat");
  const std::shared_ptr<game::GameData> save = DecodedSave(data.path());
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->clearedLevelIds.empty());
  EXPECT_EQ(save->ActiveRunData, nullptr);
}

// A run cut short by the frame limit during the second wave resumes, in the next session, at the wave that
// was starting, with the player's level, the run wallet and the stronghold as they were saved then.
TEST(FirstWorldTest, ARunStoppedByTheFrameLimitResumesAtTheWaveThatWasStarting) {
  engine::testing::TempDirectory data;
  app::testing::SaveClearedFirstWorld(data.path());
  {
    Game game(data.path());
    app::AutopilotOptions options;
    options.frameLimit = 60 * 75;  // the second wave starts 40 s after the first, the third 45 s later
    const app::AutopilotResult result = game.Play(options);
    ASSERT_EQ(result.outcome, Outcome::Timeout) << result.failure;
    ASSERT_EQ(game.Find<game::WaveManager>()->CurrentWaveIndex(), 1);
  }
  const std::shared_ptr<game::GameData> saved = DecodedSave(data.path());
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->ActiveRunData, nullptr);
  EXPECT_EQ(saved->ActiveRunData->LevelId, "World1");
  EXPECT_EQ(saved->ActiveRunData->currentWave, 0);
  ASSERT_NE(saved->ActiveRunData->PlayerStats, nullptr);
  ASSERT_NE(saved->ActiveRunData->ResourceWallet, nullptr);
  ASSERT_NE(saved->ActiveRunData->StrongholdStats, nullptr);

  Game game(data.path());
  // What the level holds when the resumed run starts its wave.
  int playerLevel = -1;
  int strongholdLevel = -1;
  game::ResourceWallet::ItemMap wallet;
  game.onLine = [&](const std::string& line) {
    if (line.rfind("Wave 2 started: ", 0) != 0) return;
    playerLevel = game.Find<game::EntityManager>()->GetPlayer()->Stats()->Level();
    strongholdLevel = game.Find<game::Stronghold>()->Stats->Level();
    wallet = game.Find<game::ResourceManager>()->Wallet()->GetItems();
  };
  app::AutopilotOptions options;
  options.frameLimit = 60 * 20;  // the resumed wave is under way by then
  const app::AutopilotResult result = game.Play(options);
  ASSERT_EQ(result.outcome, Outcome::Timeout) << result.failure;
  ASSERT_FALSE(game.lines.empty());
  EXPECT_THAT(game.lines.front(), testing::StartsWith("Wave 2 started: ")) << "the first wave is not played again";
  EXPECT_EQ(playerLevel, saved->ActiveRunData->PlayerStats->currentLevel);
  EXPECT_EQ(strongholdLevel, saved->ActiveRunData->StrongholdStats->Level());
  EXPECT_EQ(wallet, saved->ActiveRunData->ResourceWallet->GetItems());
  const auto runStarts = EventsNamed(AnalyticsLines(data.path()), "run_start");
  ASSERT_EQ(runStarts.size(), 2u);
  EXPECT_EQ(runStarts[1]["params"]["is_continued"], 1);
}

// A run stopped during its third wave, after the lumber camp and the mine were bought, is resumed with both
// bought at their saved levels, the camp's workers for that level, and every storage holding what was saved.
TEST(FirstWorldTest, AResumedRunKeepsItsBuildingsAndStoragesAsSaved) {
  engine::testing::TempDirectory data;
  app::testing::SaveClearedFirstWorld(data.path());
  {
    Game game(data.path());
    long long frames = 0;
    long long stopAt = -1;
    game.onLine = [&](const std::string& line) {
      if (line.starts_with("Wave 3 started: ")) stopAt = frames + 60 * 10;
    };
    app::AutopilotOptions options;
    options.stepFrame = [&] {
      if (stopAt >= 0 && frames >= stopAt) throw std::runtime_error("stopped in the third wave");
      game.host->world().Step(app::InputScript::kFrameStep);
      ++frames;
    };
    game.Play(options);
    ASSERT_GE(stopAt, 0) << testing::PrintToString(game.lines);
  }
  const std::shared_ptr<game::GameData> saved = DecodedSave(data.path());
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->ActiveRunData, nullptr);
  const game::ActiveRunData& run = *saved->ActiveRunData;
  ASSERT_EQ(run.currentWave, 1);  // saved as the third wave started
  const auto bought = [](const auto& records) {
    return std::count_if(records.begin(), records.end(), [](const auto& record) { return record.isPurchased; });
  };
  EXPECT_EQ(bought(run.GatheringBuildingStats), 1) << "the lumber camp";
  EXPECT_EQ(bought(run.ResourceGenerationBuildingStats), 1) << "the mine";
  ASSERT_EQ(run.StorageStats.size(), 2u);

  Game game(data.path());
  bool checked = false;
  game.onLine = [&](const std::string& line) {
    if (checked || !line.starts_with("Wave 3 started: ")) return;
    checked = true;
    const auto record = [](const auto& records, const game::SerializableGuid& id) {
      const auto found = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == id; });
      return found != records.end() ? &*found : nullptr;
    };
    for (const game::GatheringBuilding* building :
         game.host->world().FindObjectsByType<game::GatheringBuilding>(true)) {
      const auto* saved = record(run.GatheringBuildingStats, building->persistentId->Id());
      ASSERT_NE(saved, nullptr) << building->gameObject().name();
      EXPECT_EQ(building->IsPurchased(), saved->isPurchased);
      EXPECT_EQ(building->Stats()->Level(), saved->currentLevel);
      EXPECT_EQ(static_cast<int>(building->Gatherers().size()),
                saved->isPurchased ? building->Stats()->GathererCount() : 0);
    }
    for (const game::ResourceGenerationBuilding* building :
         game.host->world().FindObjectsByType<game::ResourceGenerationBuilding>(true)) {
      const auto* saved = record(run.ResourceGenerationBuildingStats, building->persistentId->Id());
      ASSERT_NE(saved, nullptr) << building->gameObject().name();
      EXPECT_EQ(building->IsPurchased(), saved->isPurchased);
    }
    for (const game::ResourceStorage* storage : game.host->world().FindObjectsByType<game::ResourceStorage>(true)) {
      const auto found = std::find_if(run.StorageStats.begin(), run.StorageStats.end(),
                                      [&](const auto& wallet) { return wallet->Id() == storage->persistentId->Id(); });
      ASSERT_NE(found, run.StorageStats.end()) << storage->gameObject().name();
      ASSERT_TRUE(storage->HasWallet());
      EXPECT_EQ(storage->Wallet()->GetItems(), (*found)->GetItems());
    }
  };
  app::AutopilotOptions options;
  options.frameLimit = 60 * 5;
  game.Play(options);
  EXPECT_TRUE(checked) << testing::PrintToString(game.lines);
}

}  // namespace

// A saved run whose wave the level does not have (an edited save, or one of older content) resumes from the
// first wave instead of holding the level with no wave ever starting.
TEST(FirstWorldTest, ASavedRunPastTheLastWaveResumesFromTheFirstWave) {
  engine::testing::TempDirectory data;
  app::testing::SaveClearedFirstWorld(data.path(), [](game::GameData& record) {
    record.ActiveRunData = std::make_shared<game::ActiveRunData>();
    record.ActiveRunData->LevelId = "World1";
    record.ActiveRunData->currentWave = 1'000'000;
  });
  engine::LogCapture log;
  Game game(data.path());
  game.host->content().Load<game::LaunchOption>("settings/launch/production").forceWorld1OnFirstLaunch = true;
  app::AutopilotOptions options;
  options.frameLimit = 60 * 20;
  const app::AutopilotResult result = game.Play(options);
  ASSERT_EQ(result.outcome, Outcome::Timeout) << result.failure;
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              testing::Contains("Saved currentWave 1000000 is outside the 4 waves of world_1; starting from the first "
                                "wave."));
  ASSERT_FALSE(game.lines.empty());
  EXPECT_THAT(game.lines.front(), testing::StartsWith("Wave 1 started: "));
}
