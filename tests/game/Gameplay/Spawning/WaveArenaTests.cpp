#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"

namespace game {
namespace {

std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first world's waves through two shipped portals in the arena: each entry in list order, the portals
// taken in turn and, within a portal, its spawn points in turn, the turn going on from one wave to the next;
// a wave ends when its enemies are killed.
TEST(WaveArenaTest, TheFirstWorldsWavesSpawnInTurnAndEndWhenTheirEnemiesDie) {
  engine::LogCapture log;
  test::SpawningLevel level;
  auto& arena = dynamic_cast<engine::Template&>(level.database.LoadFromJson(
      "tests/arena", engine::Json::parse(ReadFixture("game/characters/templates/arena.json"))));
  arena.Instantiate(level.world);
  SpawnLocation& west = level.MakePortal("West", {-10, 0, 12}, &level.MakeGate("West gate"));
  SpawnLocation& east = level.MakePortal("East", {10, 0, 12}, &level.MakeGate("East gate"));
  const auto& config = level.database.Load<WaveConfig>("waves/world_1");
  level.Start(&config);
  // The test starts every wave itself.
  level.waveManager->Pause(true);
  std::vector<WaveStartedEvent> started;
  level.scope->container().Resolve<WaveStartedEventChannel>().Subscribe(
      &started, [&](const WaveStartedEvent& event) { started.push_back(event); });
  int ended = 0;
  level.waveManager->onWaveEnded.Add(&ended, [&] { ++ended; });
  level.Frames(1);

  // Where the n-th enemy of the run must appear, the turn having started at the west portal's first point.
  auto expectedAt = [&](int n) {
    const SpawnLocation& portal = n % 2 == 0 ? west : east;
    return portal.spawnLocationList[(n / 2) % 3]->transform().position();
  };
  int spawnedBefore = 0;
  for (int wave = 0; wave < config.GetWaveCount(); ++wave) {
    ASSERT_TRUE(level.waveManager->TryStartNextWave());
    ASSERT_EQ(started.size(), std::size_t(wave + 1));
    EXPECT_EQ(started.back().waveIndex, wave);
    EXPECT_EQ(started.back().spawnedManually, config.spawnWavesManually);
    level.Frames(15);  // the global delay, while the portals grow
    EXPECT_TRUE(west.GetPortalAnimator()->IsVisible());
    EXPECT_TRUE(east.portalVisuals->activeSelf());
    level.Frames(250);  // every entry, then the portals' hide delay and shrink

    WaveSpawner& spawner = *level.waveManager->ActiveWaves().at(0);
    const std::vector<EnemyController*> enemies = spawner.WaveEnemies();
    std::vector<std::string> expectedNames, names;
    for (const EnemySpawn& entry : config.waves[wave].spawns) {
      for (int k = 0; k < entry.amount; ++k) expectedNames.push_back(entry.enemy->name() + " " + std::to_string(k));
    }
    for (EnemyController* enemy : enemies) names.push_back(enemy->gameObject().name());
    ASSERT_EQ(names, expectedNames) << "wave " << wave;
    for (std::size_t n = 0; n < enemies.size(); ++n) {
      const int inRun = spawnedBefore + int(n);
      EXPECT_EQ(enemies[n]->transform().position(), expectedAt(inRun)) << "enemy " << n;
      EXPECT_EQ(enemies[n]->SpawnLocation(), inRun % 2 == 0 ? &west : &east);
    }
    EXPECT_EQ(level.entityManager->GetEnemies(), enemies);
    EXPECT_FALSE(west.GetPortalAnimator()->IsVisible()) << "hidden once the wave has spawned";
    EXPECT_FALSE(west.portalVisuals->activeSelf());

    for (std::size_t n = 0; n + 1 < enemies.size(); ++n) level.Kill(enemies[n]);
    level.Frames(5);
    EXPECT_EQ(ended, wave) << "one enemy still stands";
    level.Kill(enemies.back());
    level.Frames(1);
    EXPECT_EQ(ended, wave + 1);
    EXPECT_FALSE(level.waveManager->IsWaveActive());
    EXPECT_TRUE(west.GetSpawnedEnemies().empty());
    spawnedBefore += int(enemies.size());
  }
  EXPECT_FALSE(level.waveManager->HasWavesRemaining());
  EXPECT_FALSE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game
