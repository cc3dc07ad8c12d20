/*
 * Checks a stronghold's structures, sections, saves and section visuals against the real level
 * scope and content. The fixture wakes the level objects in its constructor but leaves the
 * stronghold's root inactive, so tests first add structures and sections with the helpers, then
 * call Start, which injects, activates, initializes and refreshes in that order. Afterwards
 * levels, wave events and purchases are driven through the stronghold's stats, the event channel,
 * the wave manager and the run wallet, and the tests read active flags and health. The last two
 * tests make a stronghold from a template instead and do not call Start.
 */
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/reflect/Json.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

// Used as an upper bound that is itself excluded, so a structure stays for levels up to kNever -
// 1.
constexpr int kNever = std::numeric_limits<int>::max();

// A level with the real level scope (entity registry, run wallet, waves, pools) and a stronghold made in code.
class StrongholdTest : public testing::Test {
 protected:
  StrongholdTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    engine::GameObject* level = world.CreateGameObject("Level");
    // Held inactive while the components are added, so they do not wake before waveConfig is set
    // and the scope's container exists.
    level->SetActive(false);
    resources = level->AddComponent<ResourceManager>();
    entities = level->AddComponent<EntityManager>();
    waves = level->AddComponent<WaveManager>();
    level->AddComponent<SpawnLocationList>();
    level->AddComponent<PoolManager>();
    waves->waveConfig = &waveConfig;
    engine::GameObject* scopeObject = world.CreateGameObject("Scope");
    scopeObject->SetActive(false);
    auto* scope = scopeObject->AddComponent<GameplayLifetimeScope>();
    scopeObject->SetActive(true);
    resolver = scope->sharedContainer();
    level->SetActive(true);

    root = world.CreateGameObject("Stronghold");
    // Stays inactive until Start, so a test can add structures and set flags before the stronghold
    // wakes.
    root->SetActive(false);
    stronghold = root->AddComponent<Stronghold>();
    // Full health of the damageable structures that tests add; their damage sums start from this
    // 100.
    structureHealth.health = 100.0f;
  }

  StrongholdStructure& Structure(const std::string& name, int enableAt = 0, int disableAt = kNever,
                                 bool damageable = false) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetParent(&root->transform());
    if (damageable) {
      auto* health = go->AddComponent<BaseHealthController>();
      // Death must leave the object in place, or there would be nothing to respawn.
      health->destroyOnDeath = false;
    }
    auto* structure = go->AddComponent<StrongholdStructure>();
    structure->enableAtLevel = enableAt;
    structure->disableAtLevel = disableAt;
    stronghold->structures.emplace_back(structure);
    return *structure;
  }

  StrongholdSection& Section(const std::string& name, ResourcePrice cost, bool withId = true) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetParent(&root->transform());
    auto* section = go->AddComponent<StrongholdSection>();
    if (withId) {
      auto* id = go->AddComponent<PersistentID>();
      id->GenerateNewID();
      section->id = id;
    }
    section->cost = std::move(cost);
    stronghold->sections.emplace_back(section);
    return *section;
  }

  // Wakes the stronghold and runs its fresh-run start; structures with health get full health.
  void Start() {
    // Dependencies go in before the root is activated, so the components have them when they wake.
    resolver->InjectGameObject(*root);
    root->SetActive(true);
    stronghold->Initialize();
    for (const auto& structure : stronghold->structures) {
      if (auto* health = structure->GetComponent<BaseHealthController>()) {
        // Health is set up between the two phases: the stronghold has been initialized, and the
        // refresh then works on structures that already have full health. Each gets a mediator of
        // its own; structures without a health component are skipped.
        health->Initialize(statsFactory.Create(std::make_unique<StatsMediator<>>(), &structureHealth), nullptr);
      }
    }
    stronghold->RefreshAfterDataLoad();
  }

  // Levels up without payment and does nothing if the level is reached already. The target must be
  // one that LevelUp can reach, as the loop has no other end.
  void LevelTo(int level) {
    while (stronghold->Stats->Level() < level) stronghold->Stats->LevelUp();
  }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  test::TestAssets assets;
  WaveConfig waveConfig;
  BaseCharacterStats structureHealth;
  CharacterStatsFactory statsFactory{std::make_shared<StatModifierFactory<>>()};
  ResourceManager* resources = nullptr;
  EntityManager* entities = nullptr;
  WaveManager* waves = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
  engine::GameObject* root = nullptr;
  Stronghold* stronghold = nullptr;
};

struct BoundsCase {
  std::string name;
  int enableAt;
  int disableAt;
  std::vector<int> present;
  std::vector<int> absent;
};
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class StructureBoundsTest : public StrongholdTest, public testing::WithParamInterface<BoundsCase> {};

// The structure's range excludes its upper bound; its looks include both bounds; units' looks (InitializeForLevel)
// exclude the upper one.
TEST_P(StructureBoundsTest, TheStructureIsPresentForItsHalfOpenRange) {
  StrongholdStructure& structure = Structure("Tower", GetParam().enableAt, GetParam().disableAt);
  Start();
  // Refresh takes the level as an argument, so the levels can be tried in any order and the
  // stronghold's own level plays no part.
  for (int level : GetParam().present) {
    structure.Refresh(level);
    EXPECT_TRUE(structure.gameObject().activeSelf()) << "level " << level;
  }
  for (int level : GetParam().absent) {
    structure.Refresh(level);
    EXPECT_FALSE(structure.gameObject().activeSelf()) << "level " << level;
  }
}

// For 2 to 4, levels 2 and 3 are in while 1 and 4 are out. With the defaults, level 0 is in
// already and kNever - 1 still is.
INSTANTIATE_TEST_SUITE_P(Bounds, StructureBoundsTest,
                         testing::Values(BoundsCase{"TwoToFour", 2, 4, {2, 3}, {1, 4}},
                                         BoundsCase{"Defaults", 0, kNever, {0, 1, kNever - 1}, {}},
                                         BoundsCase{"FromOne", 1, kNever, {1, 7}, {0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StrongholdTest, AStructuresLooksIncludeBothBoundsWhileAUnitsLooksExcludeTheUpperOne) {
  StrongholdStructure& structure = Structure("Gate");
  engine::GameObject* look = world.CreateGameObject("Look");
  look->transform().SetParent(&structure.transform());
  structure.visualStates.push_back(StructureVisualState{look, 1, 3});
  structure.visualStates.push_back(StructureVisualState{});  // no visual: skipped
  Start();
  // Level 3 is the telling one: with bounds 1 and 3 the structure still shows its look there,
  // while the same bounds used as a unit's state hide it below.
  for (const auto& [level, shown] :
       std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {3, true}, {4, false}}) {
    structure.Refresh(level);
    EXPECT_EQ(look->activeSelf(), shown) << "structure at level " << level;
  }
  StructureVisualState unitLook{look, 1, 3};
  for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {3, false}}) {
    unitLook.InitializeForLevel(level);
    EXPECT_EQ(look->activeSelf(), shown) << "unit at level " << level;
  }
}

TEST_F(StrongholdTest, WakingRegistersWithTheLevelAndLevelUpsRefreshTheStructures) {
  // The ranges meet at 2: the palisade has levels 0 and 1, the wall has 2 and up, so one gives way
  // to the other in the same level-up.
  StrongholdStructure& palisade = Structure("Palisade", 0, 2);
  StrongholdStructure& wall = Structure("Wall", 2);
  // The registry reads the detector the stronghold names, not the first one below it.
  for (const char* name : {"Yard", "Grounds"}) {
    engine::GameObject* zone = world.CreateGameObject(name);
    zone->transform().SetParent(&root->transform());
    // The second pass replaces the first, so the detector ends up on Grounds, while Yard comes
    // first below the root.
    stronghold->enemyDetector = zone->AddComponent<MultiZoneEnemyDetector>();
  }
  Start();
  EXPECT_EQ(entities->GetStronghold(), stronghold);
  EXPECT_EQ(entities->GetStrongholdEnemyDetector(), stronghold->EnemyDetector());
  EXPECT_EQ(stronghold->EnemyDetector()->gameObject().name(), "Grounds");
  EXPECT_EQ(stronghold->Stats->Level(), 0);
  EXPECT_TRUE(palisade.gameObject().activeSelf());
  EXPECT_FALSE(wall.gameObject().activeSelf());
  // Nothing here calls a refresh: levelling up through Stats is enough for the stronghold to
  // refresh its structures.
  LevelTo(2);
  EXPECT_FALSE(palisade.gameObject().activeSelf());
  EXPECT_TRUE(wall.gameObject().activeSelf());
}

TEST_F(StrongholdTest, ADeadStructureKeepsItsStateUntilRespawnedAndHealedInFull) {
  StrongholdStructure& gate = Structure("Gate", 0, kNever, true);
  Structure("Plain");  // no damageable: never healed
  Start();
  ASSERT_EQ(stronghold->Damageables().size(), 1u);
  auto* health = gate.GetComponent<BaseHealthController>();
  health->TakeDamage(40.0f);
  health->Die();
  ASSERT_FALSE(gate.gameObject().activeSelf());
  // Level 0 is inside the gate's range, yet a refresh must not bring back a dead structure: that
  // is left to the respawn.
  stronghold->RefreshStructures(0);
  EXPECT_FALSE(gate.gameObject().activeSelf());

  stronghold->HealAndRespawnAllStructures();
  EXPECT_TRUE(gate.gameObject().activeSelf());
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
}

// Respawning activates a structure whatever the level: one that died inside its range and whose range ended
// meanwhile must not come back.
TEST_F(StrongholdTest, ARespawnedStructureOutsideItsLevelRangeDoesNotStay) {
  StrongholdStructure& palisade = Structure("Palisade", 0, 2, true);
  Start();
  auto* health = palisade.GetComponent<BaseHealthController>();
  health->Die();
  LevelTo(2);  // dead: the level-up leaves it alone
  // Both effects show in the result: the health is revived, but the range from 0 to 2 excludes
  // level 2, so the object stays hidden.
  stronghold->HealAndRespawnAllStructures();
  EXPECT_FALSE(health->IsDead());
  EXPECT_FALSE(palisade.gameObject().activeSelf());
}

// The wave mode appears twice because the start event carries it as a field, while the end call
// takes no argument and the mode is set in the config. Each row gives both the same value.
struct HealingCase {
  std::string name;
  bool onStart;
  bool onEnd;
  bool spawnedManually;
  bool configManual;
  bool healedOnStart;
  bool healedOnEnd;
};
void PrintTo(const HealingCase& c, std::ostream* os) { *os << c.name; }

class StrongholdHealingTest : public StrongholdTest, public testing::WithParamInterface<HealingCase> {};

TEST_P(StrongholdHealingTest, HealsOnlyWhenItsFlagAndTheWaveModeAgree) {
  const HealingCase& c = GetParam();
  StrongholdStructure& gate = Structure("Gate", 0, kNever, true);
  stronghold->respawnAndHealStructuresOnWaveStart = c.onStart;
  stronghold->respawnAndHealStructuresOnWaveEnd = c.onEnd;
  waveConfig.spawnWavesManually = c.configManual;
  Start();
  auto* health = gate.GetComponent<BaseHealthController>();
  health->TakeDamage(30.0f);
  // Raised by hand, so no wave starts and no enemy is needed; only the event's third field varies.
  resolver->Resolve<WaveStartedEventChannel>().RaiseEvent(WaveStartedEvent{0, false, c.spawnedManually});
  EXPECT_EQ(health->CurrentHealth() == 100.0f, c.healedOnStart);
  // A second hit makes the end check independent of the first: health drops from 100 to 70 if the
  // start healed, from 70 to 40 if not, and in neither case is it full before the wave ends.
  health->TakeDamage(30.0f);
  waves->OnWaveEnded();
  EXPECT_EQ(health->CurrentHealth() == health->MaxHealth(), c.healedOnEnd);
}

INSTANTIATE_TEST_SUITE_P(Waves, StrongholdHealingTest,
                         testing::Values(HealingCase{"BothFlagsManualWaves", true, true, true, true, true, true},
                                         HealingCase{"BothFlagsAutomaticStartAndConfig", true, true, false, false,
                                                     false, false},
                                         HealingCase{"NoFlags", false, false, true, true, false, false},
                                         HealingCase{"OnlyEndFlag", false, true, true, true, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StrongholdTest, ASectionIsPaidWholeOrNotAtAll) {
  StrongholdSection& yard = Section("Yard", assets.Price({{"wood", 15}}));
  Start();
  // 10 of 15 wood: refused, and the 10 stay in the wallet. After 10 more, 20 less 15 leaves 5.
  resources->AddResource("wood", 10);
  EXPECT_FALSE(stronghold->TryPurchaseSection(yard));
  EXPECT_FALSE(yard.IsPurchased());
  EXPECT_EQ(resources->Wallet()->GetItemAmount("wood"), 10);
  resources->AddResource("wood", 10);
  EXPECT_TRUE(stronghold->TryPurchaseSection(yard));
  EXPECT_TRUE(yard.IsPurchased());
  EXPECT_EQ(resources->Wallet()->GetItemAmount("wood"), 5);
  EXPECT_EQ(stronghold->PurchasedSections(), std::vector<StrongholdSection*>{&yard});
}

TEST_F(StrongholdTest, SavingTwiceSharesTheStatsButWritesIndependentSectionRecords) {
  StrongholdSection& yard = Section("Yard", {});
  Start();
  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  stronghold->Save(data);
  // This copy of the shared pointer keeps the first record alive when the second save puts a new
  // one in its place.
  const std::shared_ptr<StrongholdData> first = data.ActiveRunData->strongholdData;
  yard.SetPurchased(true);
  stronghold->Save(data);
  // The stats, unlike the sections, are stored as the same object, so later level-ups also show in
  // data already saved.
  EXPECT_EQ(data.ActiveRunData->StrongholdStats, stronghold->Stats);
  ASSERT_NE(first, data.ActiveRunData->strongholdData);
  // The yard was marked as bought between the saves; the first record must still say it was not,
  // so a save may not write into an earlier record.
  EXPECT_FALSE(first->StrongholdSections.at(0).isPurchased);
  EXPECT_TRUE(data.ActiveRunData->strongholdData->StrongholdSections.at(0).isPurchased);
  EXPECT_EQ(first->StrongholdSections.at(0).id, yard.PersistentId()->Id());
}

TEST_F(StrongholdTest, LoadingAppliesTheLevelAndTheMatchingSectionRecordsLastOneWinning) {
  StrongholdStructure& wall = Structure("Wall", 1);
  StrongholdSection& yard = Section("Yard", {});
  StrongholdSection& keep = Section("Keep", {});
  StrongholdSection& loose = Section("Loose", {}, false);
  keep.SetPurchased(true);
  loose.SetPurchased(true);
  Start();
  ASSERT_FALSE(wall.gameObject().activeSelf());

  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  auto saved = std::make_shared<StrongholdStats>();
  saved->SetSavedLevel(1);
  data.ActiveRunData->StrongholdStats = saved;
  data.ActiveRunData->strongholdData = std::make_shared<StrongholdData>();
  auto& records = data.ActiveRunData->strongholdData->StrongholdSections;
  // Two records for one id, first not bought and then bought: the last one decides.
  records.emplace_back(yard.PersistentId()->Id(), false);
  records.emplace_back(yard.PersistentId()->Id(), true);
  records.emplace_back(SerializableGuid(7, 7, 7, 7), false);  // matches nothing
  stronghold->Load(data);

  EXPECT_EQ(stronghold->Stats->Level(), 1);
  // The level is taken over but the object is not, so levelling up later leaves the loaded data as
  // it was.
  EXPECT_NE(stronghold->Stats, saved);
  EXPECT_TRUE(wall.gameObject().activeSelf());
  EXPECT_TRUE(yard.IsPurchased());
  EXPECT_TRUE(keep.IsPurchased());   // no record: kept
  EXPECT_TRUE(loose.IsPurchased());  // no id: matches no record
}

// The shipped stronghold: its gate, walls that change with the level, the tower of level 1 and the detector.
TEST_F(StrongholdTest, TheShippedStrongholdFollowsItsLevels) {
  auto& prefab = database.Load<engine::Template>("templates/stronghold");
  // The fixture's own stronghold is still asleep under its inactive root, so the shipped one is
  // the one that registers.
  engine::GameObject& shipped = resolver->Instantiate(prefab, engine::Vector3(0.0f), engine::Quat::identity());
  auto* keep = shipped.GetComponent<Stronghold>();
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(entities->GetStronghold(), keep);
  EXPECT_EQ(entities->GetStrongholdEnemyDetector(), keep->EnemyDetector());
  ASSERT_NE(keep->GetPlayerSpawnPosition(), nullptr);
  keep->PopulateStructureList();
  ASSERT_EQ(keep->structures.size(), 4u);
  // The level start's two phases, as the run loop drives them.
  entities->InitializeAllBuildings();
  entities->RefreshAllBuildingsAfterDataLoad();
  ASSERT_EQ(keep->Damageables().size(), 1u);
  IDamageable& gate = *keep->Damageables()[0];
  // 600 comes from the content, not from structureHealth, which the fixture gives out only in
  // Start.
  EXPECT_FLOAT_EQ(gate.MaxHealth(), 600.0f);

  auto active = [&](const char* path) { return shipped.transform().Find(path)->gameObject().activeSelf(); };
  EXPECT_TRUE(active("Palisade"));
  EXPECT_FALSE(active("StoneWall"));
  EXPECT_FALSE(active("Watchtower"));
  EXPECT_TRUE(active("Gate/Wooden"));
  EXPECT_FALSE(active("Gate/Iron"));
  EXPECT_TRUE(keep->Stats->HasLevelUp());
  // Exactly the two levels' prices.
  resources->AddResource("wood", 37);
  resources->AddResource("gold", 3);
  ASSERT_TRUE(keep->Stats->TryPurchaseLevelUp(*resources->Wallet()));
  ASSERT_TRUE(keep->Stats->TryPurchaseLevelUp(*resources->Wallet()));
  EXPECT_FALSE(keep->Stats->HasLevelUp());
  EXPECT_FALSE(active("Palisade"));
  EXPECT_TRUE(active("StoneWall"));
  EXPECT_TRUE(active("Watchtower"));
  EXPECT_FALSE(active("Gate/Wooden"));
  EXPECT_TRUE(active("Gate/Iron"));

  // Wave ends heal the structures when the waves are started by hand.
  gate.TakeDamage(250.0f);
  waves->OnWaveEnded();
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 600.0f);

  auto* yard = shipped.transform().Find("Yard")->gameObject().GetComponent<StrongholdSection>();
  // Nothing is left in the wallet after the two level-ups, so the yard is refused.
  EXPECT_FALSE(keep->TryPurchaseSection(*yard));
}

// Section visuals as content names them: a placeholder gone once the yard is bought, a bridge shown only with
// both sections. A fresh run leaves them as authored; each purchase and each load evaluates them.
TEST_F(StrongholdTest, BoughtAndLoadedSectionsDecideTheSectionVisuals) {
  // The ids of Yard and Tower differ only in Part4, and that is enough to tell them apart. The
  // cast is to a reference, so it throws std::bad_cast if the loaded asset is not a template.
  auto& prefab = dynamic_cast<engine::Template&>(database.LoadFromJson("tests/section_keep", engine::Json::parse(R"({
    "$type": "Template",
    "root": {
      "name": "Keep",
      "components": [{"$type": "Stronghold", "baseStats": "@stats/stronghold",
                      "playerSpawnLocation": {"$ref": "", "component": "Transform"},
                      "sections": [{"$ref": "Yard", "component": "StrongholdSection"},
                                   {"$ref": "Tower", "component": "StrongholdSection"}]}],
      "children": [
        {"name": "Yard", "components": [
          {"$type": "PersistentID", "_id": {"Part1": 1, "Part2": 2, "Part3": 3, "Part4": 1}},
          {"$type": "StrongholdSection", "id": {"$ref": "Yard", "component": "PersistentID"},
           "cost": {"costs": [{"id": "@ids/resources/wood", "amount": 5}]}}]},
        {"name": "Tower", "components": [
          {"$type": "PersistentID", "_id": {"Part1": 1, "Part2": 2, "Part3": 3, "Part4": 2}},
          {"$type": "StrongholdSection", "id": {"$ref": "Tower", "component": "PersistentID"}}]},
        {"name": "Placeholder", "components": [
          {"$type": "StrongholdSectionVisual", "OnDisableList": [{"$ref": "Yard", "component": "PersistentID"}]}]},
        {"name": "Bridge", "active": false, "components": [
          {"$type": "StrongholdSectionVisual", "enableByDefault": false,
           "LogicalRules": [{"EnableIfTrue": true, "Operator": "AND", "ConditionGroups": [
             {"GroupOperator": "AND", "sectionsToCheck": [{"$ref": "Yard", "component": "StrongholdSection"},
                                                          {"$ref": "Tower", "component": "StrongholdSection"}]}]}]}]}
      ]}})")));
  engine::GameObject& shipped = resolver->Instantiate(prefab, engine::Vector3(0.0f), engine::Quat::identity());
  auto* keep = shipped.GetComponent<Stronghold>();
  // Collected here because the JSON does not list the visuals on the stronghold; the search has to
  // go into inactive children too, or a purchase could not switch the bridge on.
  keep->PopulateSectionVisualsList();
  ASSERT_EQ(keep->sectionVisuals.size(), 2u) << "the inactive bridge included";
  auto section = [&](const char* name) {
    return shipped.transform().Find(name)->gameObject().GetComponent<StrongholdSection>();
  };
  auto shown = [&](const char* name) { return shipped.transform().Find(name)->gameObject().activeSelf(); };
  entities->InitializeAllBuildings();
  entities->RefreshAllBuildingsAfterDataLoad();
  // Nothing is bought yet, so both keep their authored state: shown for the placeholder, hidden
  // for the bridge.
  EXPECT_TRUE(shown("Placeholder"));
  EXPECT_FALSE(shown("Bridge"));

  resources->AddResource("wood", 5);
  ASSERT_TRUE(keep->TryPurchaseSection(*section("Yard")));
  EXPECT_FALSE(shown("Placeholder"));
  EXPECT_FALSE(shown("Bridge"));
  // The tower has no cost in the JSON, so it can be bought although the yard took the 5 wood.
  ASSERT_TRUE(keep->TryPurchaseSection(*section("Tower")));
  EXPECT_TRUE(shown("Bridge"));

  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  data.ActiveRunData->strongholdData = std::make_shared<StrongholdData>();
  // Only the yard has a record, and it says not bought; the tower, without one, stays bought. The
  // bought sections are therefore not empty and the visuals are judged again: the placeholder
  // returns because its disabling section is gone, and the bridge loses one of the two it needs.
  data.ActiveRunData->strongholdData->StrongholdSections.emplace_back(section("Yard")->PersistentId()->Id(), false);
  keep->Load(data);
  EXPECT_TRUE(shown("Placeholder"));
  EXPECT_FALSE(shown("Bridge"));
}

}  // namespace
}  // namespace game
