/*
 * Checks the life cycle of enemies, the player and player-owned units together with the entity
 * registry they report to. Enemies come from a pool and are initialised by hand, the player is
 * assembled in code, and units are left for the registry or the test to initialise. The tests then
 * cause deaths, purchases, saves and loads and look at the registry's lists, its events and the
 * entities' stats. Event handlers write to local counters or logs, which show the order and number
 * of notifications.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/WorldSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/DebuffManager.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyFactory.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Gameplay/IGatheringBuilding.h"
#include "game/Gameplay/IResourceGenerationBuilding.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/ResourceWallet.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

namespace Quat = engine::Quat;

// An enemy template from the pool, a player made in code, the level registry in the scope.
class EntityTest : public testing::Test {
 protected:
  EntityTest() {
    enemyBase.experienceValue = 15;
    // The enemy carries a debuff manager and a health controller that deactivates the object on
    // death, which is what lets the pool hand the same instance out again. The stats are not part
    // of the template; SpawnEnemy assigns them.
    enemyPrefab = &env.MakeTemplate("templates/grunt", R"({"name": "Grunt", "layer": "Enemy", "components": [
        {"$type": "DebuffManager"},
        {"$type": "BaseHealthController", "deathBehavior": "SetInactive"},
        {"$type": "EnemyController", "baseHealthController": {"$ref": "", "component": "BaseHealthController"}}]})");
  }

  // Assigns the stats before Initialize, which starts the life from them. A reused instance goes
  // through the same steps, so each spawn begins at the full 30 health whatever happened to the
  // previous one.
  EnemyController& SpawnEnemy(const engine::Vector3& at) {
    engine::GameObject& instance = env.poolManager->Get(*enemyPrefab, at, Quat::identity());
    auto* enemy = instance.GetComponent<EnemyController>();
    enemy->baseCharacterStats = &enemyBase;
    enemy->Initialize(nullptr);
    return *enemy;
  }

  // The health controller and stats are set and the object injected before it is activated;
  // Initialize comes last, on an awake object. The death and experience tests call this first,
  // because the experience goes to the player that the registry knows at that moment.
  PlayerController& SpawnPlayer() {
    engine::GameObject* object = env.world.CreateGameObject("Player");
    object->SetActive(false);  // injected before it wakes
    auto* health = object->AddComponent<BaseHealthController>();
    auto* player = object->AddComponent<PlayerController>();
    player->baseHealthController = health;
    player->baseCharacterStats = &playerBase;
    env.resolver->InjectGameObject(*object);
    object->SetActive(true);
    player->Initialize();
    return *player;
  }

  // Must stay above the references below: members are initialised in the order of declaration, and
  // both references are obtained by calling env.Base.
  test::CharacterWorld env;
  BaseCharacterStats& enemyBase = env.Base(30.0f);
  // Levels 1 and 2 add 10 health each and need 10 experience each.
  BaseCharacterStats& playerBase = env.Base(100.0f, {10.0f, 10.0f});
  engine::Template* enemyPrefab = nullptr;
};

TEST_F(EntityTest, AnEnemyDiesInOrderAndGrantsItsExperienceToThePlayer) {
  PlayerController& player = SpawnPlayer();
  EnemyController& enemy = SpawnEnemy({0, 0, 0});
  ASSERT_EQ(env.entityManager->GetEnemies(), (std::vector<EnemyController*>{&enemy}));

  std::vector<std::string> order;
  // The text records the state seen from inside the handler. It pins down that the experience has
  // already been granted when the death event is raised, while the enemy leaves the registry only
  // afterwards.
  enemy.onDeathEvent.Add(this, [&](EntityController& dying) {
    order.push_back("death event, still registered: " + std::to_string(env.entityManager->GetEnemies().size()) +
                    ", player level " + std::to_string(player.Stats()->Level()));
    EXPECT_EQ(&dying, &enemy);
  });
  env.entityManager->onEnemyDied.Add(this, [&] { order.push_back("enemy died"); });

  // Exactly the enemy's full health, so a hit that brings health to zero counts as death.
  enemy.GetBaseHealthController()->TakeDamage(30.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"death event, still registered: 1, player level 1", "enemy died"}));
  EXPECT_TRUE(env.entityManager->GetEnemies().empty());
  EXPECT_EQ(player.Stats()->Level(), 1) << "15 experience pays for one level of 10";
  EXPECT_EQ(player.Stats()->CurrentExperience(), 5);
  // The base health of 100 plus the 10 added by level 1.
  EXPECT_FLOAT_EQ(player.GetBaseHealthController()->MaxHealth(), 110.0f);
  EXPECT_FALSE(enemy.IsTargettable());
}

TEST_F(EntityTest, OneGrantCanRaiseThePlayerSeveralLevels) {
  PlayerController& player = SpawnPlayer();
  // 25 pays for two levels of 10 and leaves 5. That is also the end of the table, so the remainder
  // is kept although no further level can be bought with it.
  player.Stats()->AddExperience(25);
  EXPECT_EQ(player.Stats()->Level(), 2);
  EXPECT_EQ(player.Stats()->CurrentExperience(), 5);
}

TEST_F(EntityTest, AReusedEnemyStartsAFreshLife) {
  SpawnPlayer();
  EnemyController& enemy = SpawnEnemy({0, 0, 0});
  auto* debuffs = enemy.GetComponent<DebuffManager>();
  auto stun = std::make_shared<Debuff>();
  // Much longer than the 2 seconds stepped below, so being able to act in the next life cannot
  // come from the stun simply running out.
  stun->duration = 10.0f;
  debuffs->ApplyDebuff(stun);
  enemy.GetBaseHealthController()->TakeDamage(50.0f);
  EXPECT_EQ(enemy.gameObject().layer(), env.world.Subsystem<engine::WorldSettings>().NameToLayer("Dead"));
  // The release to the pool is not expected at the moment of death: 20 frames of 0.1 give it 2
  // seconds to happen.
  env.world.StepFrames(20, 0.1f);
  ASSERT_EQ(env.poolManager->FindPool(*enemyPrefab)->countInactive(), 1);

  EnemyController& again = SpawnEnemy({4, 0, 0});
  // The rest of the test means something only if the pool returned the same instance, hence an
  // assertion that stops the test.
  ASSERT_EQ(&again, &enemy);
  // From here on, what the first life changed is checked one by one: death, health, layer, stun,
  // the pending release and the registration, which must appear once.
  auto* health = again.GetComponent<BaseHealthController>();
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 30.0f);
  EXPECT_EQ(again.gameObject().layer(), env.world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy"));
  EXPECT_TRUE(debuffs->CanAct());
  EXPECT_FALSE(health->IsReleasePending());
  EXPECT_EQ(again.Stats()->Level(), 0);
  EXPECT_TRUE(again.IsTargettable());
  EXPECT_EQ(env.entityManager->GetEnemies(), (std::vector<EnemyController*>{&again}));
}

TEST_F(EntityTest, AnEnemyDyingWithoutAPlayerGrantsNothing) {
  EnemyController& enemy = SpawnEnemy({0, 0, 0});
  // With no player in the registry there is nobody to receive the 15 experience; the death must
  // still run to its end and remove the enemy.
  enemy.GetBaseHealthController()->Die();
  EXPECT_TRUE(env.entityManager->GetEnemies().empty());
}

TEST_F(EntityTest, ThePlayersDeathClearsTheRegistrysPlayer) {
  PlayerController& player = SpawnPlayer();
  int died = 0;
  env.entityManager->onPlayerDied.Add(this, [&] { ++died; });
  player.GetBaseHealthController()->TakeDamage(1000.0f);
  EXPECT_EQ(env.entityManager->GetPlayer(), nullptr);
  EXPECT_EQ(died, 1);
}

TEST_F(EntityTest, ThePlayerSavesAndReplaysItsLevelNeverPastTheTable) {
  PlayerController& player = SpawnPlayer();
  // 13 pays for one level of 10 and leaves 3, which gives the saved pair level 1 and experience 3.
  player.Stats()->AddExperience(13);
  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  player.Save(data);
  ASSERT_TRUE(data.ActiveRunData->PlayerStats);
  EXPECT_EQ(data.ActiveRunData->PlayerStats->currentLevel, 1);
  EXPECT_EQ(data.ActiveRunData->PlayerStats->currentExperience, 3);

  // A level beyond the two in the table, as a save may hold if the table has since become shorter.
  // Load stops at level 2 and still restores the 3 experience.
  data.ActiveRunData->PlayerStats->currentLevel = 7;
  player.Initialize();
  player.Load(data);
  EXPECT_EQ(player.Stats()->Level(), 2) << "the table has two levels";
  EXPECT_EQ(player.Stats()->CurrentExperience(), 3);
}

// Adds units that carry a persistent id. Its tests use the same world and registry as the enemy
// and player tests, with stats that have a table of two levels.
class UnitTest : public EntityTest {
 protected:
  // Makes a unit with a new id, or with the given one when it has to stand for a unit that was
  // saved earlier. The id is set while the object is inactive, so it is in place when the unit
  // wakes. Initialize is not called here: a test does so itself or through InitializeAllBuildings.
  PlayerOwnedUnitController& MakeUnit(const char* name, bool purchasable, const SerializableGuid* savedId = nullptr) {
    engine::GameObject* object = env.world.CreateGameObject(name);
    object->SetActive(false);
    auto* id = object->AddComponent<PersistentID>();
    if (savedId != nullptr) {
      id->SetId(*savedId);
    } else {
      id->GenerateNewID();
    }
    auto* unit = object->AddComponent<PlayerOwnedUnitController>();
    unit->persistentId = id;
    unit->isPurchasable = purchasable;
    unit->baseCharacterStats = &unitBase;
    env.resolver->InjectGameObject(*object);
    object->SetActive(true);
    return *unit;
  }

  BaseCharacterStats& unitBase = env.Base(200.0f, {50.0f, 50.0f});
};

TEST_F(UnitTest, AUnitIsBoughtLevelledSavedAndLoaded) {
  unitBase.purchaseCost = env.assets.Price({{"wood", 5}});
  PlayerOwnedUnitController& unit = MakeUnit("Archer", true);
  // Initialises the unit, which hides it because it is purchasable and not yet bought. It stays in
  // the registry's list while inactive.
  env.entityManager->InitializeAllBuildings();
  EXPECT_FALSE(unit.gameObject().activeSelf()) << "hidden until bought";
  EXPECT_EQ(env.entityManager->GetPlayerStructures(), (std::vector<EntityController*>{&unit}));

  ResourceWallet wallet;
  // Exactly the price set above, so the purchase also covers the case where the wallet holds just
  // enough.
  wallet.AddItem("wood", 5);
  ASSERT_TRUE(unit.TryPurchase(wallet));
  EXPECT_TRUE(unit.gameObject().activeSelf());
  EXPECT_FALSE(unit.TryPurchase(wallet)) << "bought once";
  ASSERT_TRUE(unit.TryPurchaseLevelUp(wallet));
  EXPECT_EQ(unit.Stats()->Level(), 1);
  ASSERT_EQ(unit.GetCurrentLevelStatUpgrades().size(), 1u);

  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  unit.Save(data);
  ASSERT_EQ(data.ActiveRunData->PlayedOwnedUnitSaveData.size(), 1u);
  // Through the save file's text, as the save system writes and reads it.
  JSonSerializer serializer;
  GameData reread = serializer.Deserialize<GameData>(serializer.Serialize(data));
  ASSERT_TRUE(reread.ActiveRunData);
  ASSERT_EQ(reread.ActiveRunData->PlayedOwnedUnitSaveData.size(), 1u);
  EXPECT_EQ(reread.ActiveRunData->PlayedOwnedUnitSaveData[0].currentLevel, 1);
  data = std::move(reread);
  // The table ends at level 2, so the 9 shows that loading replays levels only as far as the table
  // goes.
  data.ActiveRunData->PlayedOwnedUnitSaveData[0].currentLevel = 9;

  // Takes over the first unit's id, so that the entry saved for that unit applies to this one.
  PlayerOwnedUnitController& loaded = MakeUnit("Archer again", true, &unit.persistentId->Id());
  loaded.Initialize();
  EXPECT_FALSE(loaded.gameObject().activeSelf());
  // Loading restores the purchase as well as the level, so the unit becomes active without a
  // wallet being involved.
  loaded.Load(data);
  EXPECT_TRUE(loaded.IsPurchased());
  EXPECT_TRUE(loaded.gameObject().activeSelf());
  EXPECT_EQ(loaded.Stats()->Level(), 2) << "replayed up to the table's maximum";
  EXPECT_EQ(loaded.Stats()->CurrentExperience(), 0);
}

TEST_F(UnitTest, TheRegistryFollowsUnitsAndKeepsNoDuplicates) {
  PlayerOwnedUnitController& first = MakeUnit("Tower", false);
  PlayerOwnedUnitController& second = MakeUnit("Wall", false);
  // Both units registered themselves when MakeUnit activated them, so this is a second
  // registration of the first one, and the count has to stay at 2.
  env.entityManager->AddPlayerUnitOrStructure(&first);
  EXPECT_EQ(env.entityManager->GetPlayerStructures().size(), 2u);
  second.gameObject().SetActive(false);
  env.world.DestroyImmediate(&first.gameObject());
  // Searches the world again. The result has to drop the destroyed unit and keep the second one,
  // which is inactive and so must be covered by the search.
  env.entityManager->FindAndRegisterAllEntities();
  EXPECT_EQ(env.entityManager->GetPlayerStructures(), (std::vector<EntityController*>{&second}))
      << "the destroyed one is gone, the inactive one stays";
}

TEST_F(EntityTest, TheRegistryKeepsSpawnsInOrderAndCountsItsEvents) {
  int spawned = 0;
  int died = 0;
  env.entityManager->onEnemySpawned.Add(this, [&] { ++spawned; });
  env.entityManager->onEnemyDied.Add(this, [&] { ++died; });
  EnemyController& first = SpawnEnemy({0, 0, 0});
  EnemyController& second = SpawnEnemy({1, 0, 0});
  // Adds the second enemy once more. Unlike the list of units, this one keeps the repeated entry
  // and raises the spawn event again: two spawns and this call make 3.
  env.entityManager->AddEnemyToList(&second);
  first.GetBaseHealthController()->Die();
  // Takes out a single entry. The list goes from first, second, second to second, second when the
  // first enemy dies, and this call leaves one second.
  env.entityManager->RemoveEnemyFromList(&second);
  EXPECT_EQ(env.entityManager->GetEnemies(), (std::vector<EnemyController*>{&second}));
  EXPECT_EQ(spawned, 3);
  EXPECT_EQ(died, 2);
  env.entityManager->RemoveEnemyFromList(&first);
  EXPECT_EQ(died, 3) << "raised even when absent";
}

TEST_F(EntityTest, SettingNoPlayerRaisesOnlyPlayerDied) {
  int spawned = 0;
  int died = 0;
  env.entityManager->onPlayerSpawned.Add(this, [&] { ++spawned; });
  env.entityManager->onPlayerDied.Add(this, [&] { ++died; });
  // No player was set before, and the event is raised all the same: it follows from the null
  // argument, not from a change.
  env.entityManager->SetPlayer(nullptr);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(died, 1);
}

TEST_F(EntityTest, TheSecondPhaseWithoutAStrongholdNamesTheLevel) {
  engine::LogCapture log;
  env.entityManager->InitializeAllBuildings();
  // Without a stronghold the second phase reports an error that carries the level's name, instead
  // of failing silently.
  env.entityManager->RefreshAllBuildingsAfterDataLoad();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "The level Level has no stronghold: its buildings cannot be refreshed after loading"));
}

// A building that records its two phases in a shared log.
template <class Contract>
class FakeBuilding : public engine::Component, public Contract {
 public:
  // The object's name and the phase number go into one entry, so a single list shows both who was
  // called and when.
  void Initialize() override { log->push_back(gameObject().name() + " 1"); }
  void RefreshAfterDataLoad() override { log->push_back(gameObject().name() + " 2"); }
  template <class V>
  void Reflect(V&) {}
  // Must be set before either phase runs, as both write through it without a check. It belongs to
  // the test, which shares one list between its buildings.
  std::vector<std::string>* log = nullptr;
};

TEST_F(UnitTest, BuildingsAreFoundOnceAndStartedAfterTheUnitsInBothPhases) {
  std::vector<std::string> log;
  // Returns the pointer with its own type, so a building can be created, given the log and passed
  // on in one expression.
  auto add = [&](auto* building) {
    building->log = &log;
    return building;
  };
  engine::GameObject* mill = env.world.CreateGameObject("Mill");
  auto* gathering = add(mill->AddComponent<FakeBuilding<IGatheringBuilding>>());
  engine::GameObject* mine = env.world.CreateGameObject("Mine");
  mine->SetActive(false);  // inactive buildings are found too
  auto* generation = add(mine->AddComponent<FakeBuilding<IResourceGenerationBuilding>>());
  engine::GameObject* keep = env.world.CreateGameObject("Keep");
  keep->SetActive(false);
  // The stronghold is handed over explicitly, while the mine is never added by hand and has to be
  // found by the registry's own search.
  env.entityManager->SetStronghold(add(keep->AddComponent<FakeBuilding<ITwoPhaseInitializable>>()));
  PlayerOwnedUnitController& unit = MakeUnit("Tower", false);

  env.entityManager->AddGatheringBuilding(gathering);
  env.entityManager->AddGatheringBuilding(gathering);
  EXPECT_EQ(env.entityManager->GetGatheringBuildings().size(), 1u) << "no duplicates";
  // The search comes across the mill as well, which is already registered. "Mill 1" appearing only
  // once in the log shows that it is not started twice.
  env.entityManager->InitializeAllBuildings();
  EXPECT_EQ(env.entityManager->GetResourceGenerationBuildings(),
            (std::vector<IResourceGenerationBuilding*>{generation}));
  EXPECT_TRUE(unit.IsInitialized());
  // Repeats the order of the first phase: gathering buildings, then resource generation, then the
  // stronghold.
  env.entityManager->RefreshAllBuildingsAfterDataLoad();
  // The inactive stronghold takes part in both phases as well.
  EXPECT_EQ(log, (std::vector<std::string>{"Mill 1", "Mine 1", "Keep 1", "Mill 2", "Mine 2", "Keep 2"}));

  env.entityManager->RemoveGatheringBuilding(gathering);
  env.entityManager->RemoveResourceGenerationBuilding(generation);
  EXPECT_TRUE(env.entityManager->GetResourceGenerationBuildings().empty());
  EXPECT_TRUE(env.entityManager->GetGatheringBuildings().empty());
}

TEST_F(EntityTest, TheFactoryTakesAnEnemyFromThePoolAndRegistersIt) {
  EnemyFactory factory(*env.poolManager);
  engine::GameObject* location = env.world.CreateGameObject("Portal");
  // The factory does the work of SpawnEnemy in one call: position, spawn location and registration
  // are all expected to be in place when it returns.
  EnemyController* enemy = factory.Create(*enemyPrefab, {3, 0, 1}, Quat::identity(), &location->transform());
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->SpawnLocation(), &location->transform());
  EXPECT_TRUE(enemy->transform().position() == engine::Vector3(3, 0, 1));
  EXPECT_EQ(env.entityManager->GetEnemies(), (std::vector<EnemyController*>{enemy}));

  // Begins capturing only after the successful creation, so the single error counted below belongs
  // to the template without an EnemyController, for which Create returns null.
  engine::LogCapture log;
  engine::Template& plain = env.MakeTemplate("templates/plain", R"({"name": "Rock"})");
  EXPECT_EQ(factory.Create(plain, {0, 0, 0}, Quat::identity(), nullptr), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
