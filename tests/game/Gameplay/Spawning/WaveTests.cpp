/*
 * Runs a small level frame by frame to check how waves are timed, spawned, ended, saved, skipped
 * and edited. The JSON helpers nest: Entry strings go into WaveJson, its results, joined by
 * commas, go into WavesJson, and StartLevel turns that text into the level's config. A test then
 * starts waves through the wave manager, steps frames and reads the active spawners. StartLevel
 * must run before a test uses the gate, the portal or a spawner, as the fixture's two pointers are
 * null until then.
 */
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/reflect/ContentError.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/ResourceWallet.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"
#include "tests/support/AssertionFired.h"

namespace game {
namespace {

using test::Gate;
using test::SpawningLevel;

std::vector<std::string> Names(const std::vector<EnemyController*>& enemies) {
  std::vector<std::string> out;
  for (EnemyController* enemy : enemies) out.push_back(enemy->gameObject().name());
  return out;
}

// Waves of the given entries ("melee" or "ranged", amount, time), as a config's JSON.
std::string WavesJson(bool manual, float delay, const std::string& waves) {
  // std::to_string writes a float with six decimals, so a delay of 1 becomes 1.000000, which JSON
  // reads as a number. The waves text goes in unchanged: several waves must already be joined with
  // commas.
  return std::string(R"({"$type": "WaveConfig", "spawnWavesManually": )") + (manual ? "true" : "false") +
         R"(, "globalWaveSpawnDelay": )" + std::to_string(delay) + R"(, "waves": [)" + waves + "]}";
}

std::string Entry(const char* kind, int amount, float time) {
  return std::string(R"({"enemy": "@templates/enemy_)") + kind + R"(", "amount": )" + std::to_string(amount) +
         R"(, "entranceTime": )" + std::to_string(time) + "}";
}

std::string WaveJson(float entranceTime, const std::vector<std::string>& entries = {}) {
  std::string list;
  // The comma goes in front of each entry but the first. With no entries the spawns array is
  // empty, which gives a wave that ends by itself.
  for (const std::string& entry : entries) list += (list.empty() ? "" : ", ") + entry;
  return R"({"entranceTime": )" + std::to_string(entranceTime) + R"(, "spawns": [)" + list + "]}";
}

class WaveTest : public testing::Test {
 protected:
  // One portal aimed at a standing gate.
  void StartLevel(const std::string& config) {
    gate = &level.MakeGate("Gate");
    portal = &level.MakePortal("Portal", {0, 0, 10}, gate);
    level.Start(&level.Config(config));
    level.waveManager->onWaveEnded.Add(this, [this] { ++wavesEnded; });
  }
  // The index counts the waves that are active now, not the waves of the config: a retired wave
  // drops out of the list. at() throws std::out_of_range when too few are active.
  WaveSpawner& Spawner(int i = 0) { return *level.waveManager->ActiveWaves().at(i); }

  SpawningLevel level;
  Gate* gate = nullptr;
  SpawnLocation* portal = nullptr;
  int wavesEnded = 0;
};

TEST_F(WaveTest, DueEntriesSpawnInListOrderAtTheirTimesPlusTheGlobalDelay) {
  // With the global delay of 1 the entries fall due at 1, 3 and 2 seconds. List order wins over
  // time: the third, due at 2, waits behind the second until 3.
  StartLevel(WavesJson(true, 1.0f, WaveJson(0, {Entry("melee", 1, 0), Entry("ranged", 1, 2), Entry("melee", 1, 1)})));
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  WaveSpawner& spawner = Spawner();
  for (int frame = 0; frame < 20; ++frame) {
    // Read before the frame, since an entry spawns in the frame that begins with the timer at or
    // past its due time. Steps of 0.25 add up exactly in a float, so the comparisons with 1 and 3
    // have no rounding error; 20 of them cover 5 seconds, past the last entry.
    const float timer = spawner.WaveTimer();
    level.Frames(1, 0.25f);
    const std::size_t spawned = spawner.WaveEnemies().size();
    // Never two: the third entry comes in the same frame as the second.
    EXPECT_EQ(spawned, timer >= 3.0f ? 3u : timer >= 1.0f ? 1u : 0u) << "timer " << timer;
  }
  // The number in a name restarts with each entry, so two melee entries of one enemy both give
  // enemy_melee 0.
  EXPECT_EQ(Names(spawner.WaveEnemies()),
            (std::vector<std::string>{"enemy_melee 0", "enemy_ranged 0", "enemy_melee 0"}));
  EXPECT_FALSE(spawner.HasWavesRemaining());
}

TEST_F(WaveTest, AnEntryOfThreeTakesTheLocationsInTurnAndNamesEachEnemy) {
  Gate& other = level.MakeGate("Other gate");
  StartLevel(WavesJson(true, 0, WaveJson(0, {Entry("melee", 3, 0)})));
  SpawnLocation& second = level.MakePortal("Second", {10, 0, 10}, &other);
  level.Frames(1);
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  level.Frames(1);
  const std::vector<EnemyController*> enemies = Spawner().WaveEnemies();
  ASSERT_EQ(Names(enemies), (std::vector<std::string>{"enemy_melee 0", "enemy_melee 1", "enemy_melee 2"}));
  EXPECT_EQ(enemies[0]->SpawnLocation(), portal);
  EXPECT_EQ(enemies[1]->SpawnLocation(), &second);
  EXPECT_EQ(enemies[2]->SpawnLocation(), portal);
  EXPECT_EQ(portal->GetSpawnedEnemies(), (std::vector<EnemyController*>{enemies[0], enemies[2]}));
  // A portal steps through its spawn points by its own count: enemies[2] is the third of the entry
  // but the second of this portal, so it stands at x = 0 and not at a third point.
  EXPECT_FLOAT_EQ(enemies[0]->transform().position().x, -1.5f) << "the portal's first spawn point";
  EXPECT_FLOAT_EQ(enemies[2]->transform().position().x, 0.0f) << "then its second";
  EXPECT_EQ(level.entityManager->GetEnemies(), enemies);
  // Each enemy goes for the gate of the portal it came through.
  const auto gateOf = [](EnemyController* enemy) {
    return dynamic_cast<EnemyAttackController&>(*enemy->AttackController()).GateTarget();
  };
  EXPECT_EQ(gateOf(enemies[0]), gate);
  EXPECT_EQ(gateOf(enemies[1]), &other);
  EXPECT_EQ(gateOf(enemies[2]), gate);
}

TEST_F(WaveTest, AutomaticWavesFollowByTheirEntranceTimes) {
  // Each entrance time counts from the start of the wave before: the second wave comes 2 seconds
  // after the first, the third 5 seconds after the second, 7 in total.
  StartLevel(WavesJson(false, 0, WaveJson(0) + ", " + WaveJson(2) + ", " + WaveJson(5)));
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 0.0f) << "before the first wave";
  level.Frames(10, 0.25f);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), -1) << "the first wave is started from outside";
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 2.0f);
  // Seven frames are 1.75 of the 2 seconds, which leaves 0.25; the eighth frame starts the second
  // wave and the countdown moves on to 5.
  level.Frames(7, 0.25f);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 0.25f);
  level.Frames(1, 0.25f);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 1);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 5.0f);
  level.Frames(19, 0.25f);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 1);
  level.Frames(1, 0.25f);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 2);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 0.0f) << "after the last wave";
  // With no wave left a start is refused, and the index stays on the last wave, not one past it.
  EXPECT_FALSE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 2);
  level.Frames(2, 0.25f);
  EXPECT_EQ(wavesEnded, 3) << "empty waves end at their second update";
}

TEST_F(WaveTest, ManualWavesNeverStartByThemselves) {
  // The second wave has an entrance time of 1, but in manual mode it does not count: the remaining
  // duration is 0 although a wave is left.
  StartLevel(WavesJson(true, 0, WaveJson(0) + ", " + WaveJson(1)));
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  level.Frames(1);
  EXPECT_TRUE(level.waveManager->IsWaveActive());
  level.Frames(1);
  EXPECT_FALSE(level.waveManager->IsWaveActive()) << "a wave without entries ends at its second update";
  EXPECT_EQ(wavesEnded, 1);
  level.Frames(50);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 0.0f);
}

TEST_F(WaveTest, TwoActiveWavesEachEndOnceWhenTheirOwnEnemiesAreDead) {
  StartLevel(WavesJson(true, 0, WaveJson(0, {Entry("melee", 1, 0)}) + ", " + WaveJson(0, {Entry("ranged", 1, 0)})));
  level.waveManager->TryStartNextWave();
  level.waveManager->TryStartNextWave();
  level.Frames(1);
  ASSERT_EQ(level.waveManager->ActiveWaves().size(), 2u);
  WaveSpawner* first = &Spawner(0);
  // The wave started last ends first, so waves need not end in the order they began.
  level.Kill(Spawner(1).WaveEnemies().at(0));
  level.Frames(1);
  EXPECT_EQ(wavesEnded, 1);
  EXPECT_EQ(level.waveManager->ActiveWaves(), (std::vector<WaveSpawner*>{first}));
  level.Kill(first->WaveEnemies().at(0));
  level.Frames(3);
  EXPECT_EQ(wavesEnded, 2);
  EXPECT_FALSE(level.waveManager->IsWaveActive());
}

TEST_F(WaveTest, WaveEndHandlersMayStartAndEndWavesDuringTheWalk) {
  StartLevel(WavesJson(true, 0, WaveJson(0) + ", " + WaveJson(0, {Entry("melee", 1, 0)}) + ", " + WaveJson(0)));
  level.waveManager->TryStartNextWave();
  level.waveManager->TryStartNextWave();
  level.Frames(1);
  EnemyController* enemy = Spawner(1).WaveEnemies().at(0);
  // The handler changes the set of active waves while finished ones are being retired. Wave 0 is
  // empty and ends first; killing the enemy finishes wave 1, and the start adds wave 2, also
  // empty. The count check lets this happen for one end only, or each later end would do it again.
  level.waveManager->onWaveEnded.Add(&level, [&] {
    if (wavesEnded != 1) return;
    level.Kill(enemy);                      // ends the wave not yet walked past
    level.waveManager->TryStartNextWave();  // and adds one
  });
  level.Frames(10);
  EXPECT_EQ(wavesEnded, 3) << "every finished wave retired exactly once";
  EXPECT_FALSE(level.waveManager->IsWaveActive());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 2);
}

TEST_F(WaveTest, ADueEntryWaitsWhileNoLocationCanSpawn) {
  engine::LogCapture log;
  StartLevel(WavesJson(true, 0, WaveJson(0, {Entry("melee", 3, 0), Entry("ranged", 1, 0)})));
  gate->gameObject().SetActive(false);
  level.waveManager->TryStartNextWave();
  level.Frames(30);
  WaveSpawner& spawner = Spawner();
  EXPECT_TRUE(spawner.WaveEnemies().empty());
  EXPECT_TRUE(spawner.HasWavesRemaining());
  EXPECT_TRUE(level.waveManager->IsWaveActive());
  EXPECT_EQ(wavesEnded, 0);
  // One warning for 30 frames of waiting. It names only the melee entry: the ranged one, though
  // due as well, stands behind it in the list and gets no warning of its own.
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"No spawn location can spawn enemy_melee: the wave waits"}));

  gate->gameObject().SetActive(true);
  // The waiting entries are neither lost nor spread out: a single frame spawns the four enemies,
  // in list order.
  level.Frames(1);
  EXPECT_EQ(Names(spawner.WaveEnemies()),
            (std::vector<std::string>{"enemy_melee 0", "enemy_melee 1", "enemy_melee 2", "enemy_ranged 0"}));
  for (EnemyController* enemy : spawner.WaveEnemies()) level.Kill(enemy);
  level.Frames(2);
  EXPECT_EQ(wavesEnded, 1);
  EXPECT_EQ(level.entityManager->GetEnemies().size(), 0u);
}

TEST_F(WaveTest, TheSavedIndexReplaysTheWaveThatWasStarting) {
  StartLevel(WavesJson(true, 0, WaveJson(0) + ", " + WaveJson(0) + ", " + WaveJson(0)));
  level.waveManager->TryStartNextWave();
  level.waveManager->TryStartNextWave();
  GameData saved;
  saved.ActiveRunData = std::make_shared<ActiveRunData>();
  level.waveManager->Save(saved);
  // Wave 1 has been started, and 0 is saved: one less, so that the next start after a load runs
  // wave 1 again.
  EXPECT_EQ(saved.ActiveRunData->currentWave, 0);

  int changes = 0;
  level.waveManager->onCurrentWaveChanged.Add(&changes, [&] { ++changes; });
  level.waveManager->Load(saved);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(level.waveManager->IsPaused());
  const int ended = wavesEnded;
  level.Frames(5);
  EXPECT_EQ(wavesEnded, ended) << "held until the next wave start";
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 1);
  EXPECT_FALSE(level.waveManager->IsPaused());

  // Makes a failed assertion throw for the rest of this scope, where EXPECT_THROW can see it. Save
  // needs run data to write into, and none has no such data.
  engine::ScopedAssertionHandler throwing(&::test::AssertionFired::Throw);
  GameData none;
  EXPECT_THROW(level.waveManager->Save(none), ::test::AssertionFired);
}

TEST_F(WaveTest, ASavedIndexBeforeAWaveOfTheLevelIsTakenAsItIs) {
  StartLevel(WavesJson(true, 0, WaveJson(0) + ", " + WaveJson(0) + ", " + WaveJson(0) + ", " + WaveJson(0)));
  engine::LogCapture log;
  // Each value has a wave after it: -1 leads to wave 0, 0 to wave 1 and 2 to wave 3, the last. -1
  // is the state before the first wave, not an error.
  for (int saved : {-1, 0, 2}) {
    GameData data;
    data.ActiveRunData = std::make_shared<ActiveRunData>();
    data.ActiveRunData->currentWave = saved;
    level.waveManager->Load(data);
    EXPECT_EQ(level.waveManager->CurrentWaveIndex(), saved);
    EXPECT_TRUE(level.waveManager->HasWavesRemaining());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The name becomes part of the test name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
struct BadSavedWave {
  const char* name;
  int currentWave;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where a failure would
// otherwise show raw bytes.
void PrintTo(const BadSavedWave& c, std::ostream* os) { *os << c.name; }

class BadSavedWaveTest : public WaveTest, public testing::WithParamInterface<BadSavedWave> {};

// A saved run resumes at the wave after its index; an index with no wave after it in this four-wave level
// (edited, or saved for other content) would hold the level forever.
TEST_P(BadSavedWaveTest, IsReportedByNameAndTheRunStartsFromTheFirstWave) {
  StartLevel(WavesJson(true, 0, WaveJson(0) + ", " + WaveJson(0) + ", " + WaveJson(0) + ", " + WaveJson(0)));
  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  data.ActiveRunData->currentWave = GetParam().currentWave;
  engine::LogCapture log;
  level.waveManager->Load(data);
  // Comparing the whole list also proves there is one warning and no more.
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"Saved currentWave " + std::to_string(GetParam().currentWave) +
                                     " is outside the 4 waves of " + level.waveManager->GetWaveConfig()->name() +
                                     "; starting from the first wave."});
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), -1);
  EXPECT_TRUE(level.waveManager->IsPaused());
  EXPECT_TRUE(level.waveManager->HasWavesRemaining());
  EXPECT_EQ(level.waveManager->DurationUntilNextWave(), 0.0f);
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  level.Frames(3);
  EXPECT_EQ(wavesEnded, 1) << "the empty first wave runs and ends";
}

// Valid indexes run from -1 to 2 here. 3 and -2 lie just outside on each side; for the largest and
// smallest int, adding or subtracting 1 before the range check would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, BadSavedWaveTest,
                         testing::Values(BadSavedWave{"TheLastWave", 3}, BadSavedWave{"PastTheLastWave", 4},
                                         BadSavedWave{"AMillion", 1'000'000}, BadSavedWave{"MinusTwo", -2},
                                         BadSavedWave{"MinusSeven", -7},
                                         BadSavedWave{"LargestInt", std::numeric_limits<int>::max()},
                                         BadSavedWave{"SmallestInt", std::numeric_limits<int>::min()}),
                         [](const testing::TestParamInfo<BadSavedWave>& info) { return std::string(info.param.name); });

TEST_F(WaveTest, SkippingAWaveCreditsItsLootWithoutSpawning) {
  StartLevel(WavesJson(true, 0, WaveJson(0, {Entry("melee", 3, 0), Entry("ranged", 2, 4)})));
  int started = 0;
  level.waveManager->onWaveStarted.Add(&started, [&] { ++started; });
  ResourceWallet wallet;
  level.waveManager->DebugSkipWave(wallet);
  // The second entry counts too, though its entrance time is 4 seconds: skipping pays for the
  // whole wave at once, 3 wood and 2 gold.
  EXPECT_EQ(wallet.GetItemAmount("wood"), 3) << "3 grunts of 1 wood";
  EXPECT_EQ(wallet.GetItemAmount("gold"), 2);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(level.waveManager->IsWaveActive());
  level.waveManager->DebugSkipWave(wallet);
  EXPECT_EQ(wallet.GetItemAmount("wood"), 3) << "no wave left to skip";
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
}

TEST_F(WaveTest, AStoppedClockHoldsEntriesAndTheCountdown) {
  StartLevel(WavesJson(false, 0, WaveJson(0, {Entry("melee", 1, 1)}) + ", " + WaveJson(2)));
  level.waveManager->TryStartNextWave();
  // Frames still run with a time scale of 0, but they add no game time, so neither the entry due
  // at 1 nor the countdown from 2 moves.
  level.world.time().timeScale = 0.0f;
  level.Frames(50);
  EXPECT_TRUE(Spawner().WaveEnemies().empty());
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 2.0f);
  level.world.time().timeScale = 1.0f;
  level.Frames(11);
  EXPECT_EQ(Spawner().WaveEnemies().size(), 1u);
}

TEST_F(WaveTest, ContentToolsSortEntriesAndReplaceTemplates) {
  engine::LogCapture log;
  auto& config = const_cast<WaveConfig&>(level.Config(
      WavesJson(true, 0, WaveJson(0, {Entry("melee", 1, 3), Entry("ranged", 1, 1), Entry("melee", 2, 1)}))));
  config.SortWavesBySpawnTime();
  std::vector<int> amounts;
  for (const EnemySpawn& spawn : config.waves[0].spawns) amounts.push_back(spawn.amount);
  // Sorted by time, the amounts 1, 1, 2 at times 3, 1, 1 become 1, 2, 1. An unstable sort could
  // swap the two entries at time 1 and give 2, 1, 1.
  EXPECT_EQ(amounts, (std::vector<int>{1, 2, 1})) << "equal times keep their order";

  config.ReplacePrefabsInWaves();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Please assign both prefabs before replacing."));
  auto& melee = level.database.Load<engine::Template>("templates/enemy_melee");
  auto& ranged = level.database.Load<engine::Template>("templates/enemy_ranged");
  config.prefabToReplace = engine::TemplateRef<EnemyController>(&melee);
  config.replacementPrefab = engine::TemplateRef<EnemyController>(&ranged);
  config.ReplacePrefabsInWaves();
  // The count is of entries, not enemies: two melee entries with amounts 2 and 1 are 2 instances.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Replaced 2 instances of enemy_melee with enemy_ranged"));
  for (const EnemySpawn& spawn : config.waves[0].spawns) EXPECT_EQ(spawn.enemy.Get(), &ranged);
}

TEST(WaveContentTest, TheFirstWorldsWavesUseBothEnemiesAndABadEntryNamesItsField) {
  SpawningLevel level;
  const auto& config = level.database.Load<WaveConfig>("waves/world_1");
  ASSERT_GE(config.GetWaveCount(), 2);
  bool melee = false, ranged = false;
  for (const Wave& wave : config.waves) {
    EXPECT_GE(wave.spawns.size(), 3u);
    for (const EnemySpawn& spawn : wave.spawns) {
      melee = melee || spawn.enemy.path() == "templates/enemy_melee";
      ranged = ranged || spawn.enemy.path() == "templates/enemy_ranged";
    }
  }
  EXPECT_TRUE(melee && ranged);
  EXPECT_EQ(config.TryGetWaveForIndex(config.GetWaveCount()), nullptr);
  EXPECT_EQ(config.TryGetWaveForIndex(-1), nullptr);

  // Written out as try and catch because the test reads the field path of the error; FAIL returns
  // if nothing is thrown.
  try {
    level.database.LoadFromJson(
        "tests/bad_waves",
        engine::Json::parse(R"({"$type": "WaveConfig", "waves": [{"spawns": [{"amount": "two"}]}]})"));
    FAIL() << "a text amount loaded";
  } catch (const engine::ContentError& error) {
    EXPECT_EQ(error.fieldPath(), "waves[0].spawns[0].amount");
  }
}

}  // namespace
}  // namespace game
