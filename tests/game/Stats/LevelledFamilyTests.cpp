/*
 * Declares a complete tower family on top of the levelled templates and takes it from JSON to a
 * bought level. Content adds the tower asset types to the game's own registrations. The assets
 * refer to one another by "@" paths and are loaded in dependency order: the upgrade, the level
 * table that names it, then the base asset that names the table. A container-made factory turns
 * the base asset into a holder, which pays for its level from a wallet.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/reflect/ContentError.h"
#include "game/GameModule.h"
#include "game/Generic/EnumSupport.h"
#include "game/Stats/BaseLevelUpgradesSO.h"
#include "game/Stats/BaseStatUpgradeSO.h"
#include "game/Stats/BasicStatUpgrade.h"
#include "game/Stats/ILevelledStatsFactory.h"
#include "game/Stats/LevelledStats.h"
#include "game/Stats/LevelledStatsFactory.h"
#include "game/Stats/StatLevelUpgrade.h"
#include "game/Stats/StatModifierFactory.h"

namespace game {
namespace {

// A family declared as the next one (towers, say) would be: its stat enumeration, its base asset and its
// holder's stats; everything else is a name over the levelled templates.
enum class TowerStatType : std::int32_t { Range = 0, FireRate = 1 };
// Content refers to these values by name, as in "statType": "FireRate", so a new enumerator has to
// be listed here too.
REDOUBT_ENUM_NAMES(TowerStatType, Range, FireRate)

using TowerStatUpgrade = BasicStatUpgrade<TowerStatType, TowerStatType::Range>;
class TowerUpgradeSO : public BaseStatUpgradeSO<TowerStatUpgrade> {};
// References run from the table through its rows to the upgrade assets: a row carries the level
// and price and points to a TowerUpgradeSO, which holds the actual entries.
class TowerLevelUpgrade : public StatLevelUpgrade<TowerUpgradeSO> {};
class TowerLevelUpgradesSO final : public BaseLevelUpgradesSO<TowerLevelUpgrade> {};

// LevelledStats receives this class as a template argument and there is no interface between them.
// Whatever the template uses is matched by name at compile time, so renaming a member here can
// break the build there.
class BaseTowerStatsSO : public engine::Asset {
 public:
  float range = 5.0f;
  ResourcePrice purchaseCost;
  engine::AssetRef<TowerLevelUpgradesSO> levelUpgrades;

  const ResourcePrice& GetPurchaseCost() const { return purchaseCost; }
  std::vector<TowerLevelUpgrade> GetUpgradesForLevel(int level) const {
    // The reference is handed over without being followed, which leaves the case of an unset table
    // to the helper.
    return UpgradesForLevelOf(levelUpgrades, level);
  }
  int GetMaxLevel() const { return MaxLevelOf(levelUpgrades); }

  template <class V>
  void Reflect(V& v) {
    // The base class describes its own fields first. The quoted names below are the keys used in
    // JSON, so renaming one breaks the content that uses it.
    engine::Asset::Reflect(v);
    v("range", range);
    v("purchaseCost", purchaseCost);
    v("levelUpgrades", levelUpgrades);
  }
};

class TowerStats : public LevelledStats<TowerStats, TowerStatType, BaseTowerStatsSO> {
 public:
  using LevelledStats::LevelledStats;
  // Ask receives both the stat to query and the member that holds its base value; the two must
  // belong to the same stat, and the types alone do not enforce that.
  float Range() const { return Ask(TowerStatType::Range, &BaseTowerStatsSO::range); }
};

class ITowerStatsFactory : public ILevelledStatsFactory<TowerStats> {};
class TowerStatsFactory final : public LevelledStatsFactory<TowerStats, ITowerStatsFactory> {
 public:
  using LevelledStatsFactory::LevelledStatsFactory;
};

class LevelledFamilyTest : public testing::Test {
 protected:
  static engine::AssetDatabase::Setup Content() {
    engine::AssetDatabase::Setup setup = GameContent();
    // The capture copies the game's callback before the assignment replaces it. Calling
    // setup.registerTypes from inside the lambda instead would lead back to the lambda itself.
    setup.registerTypes = [registerGame = setup.registerTypes](engine::TypeRegistry& types) {
      registerGame(types);
      types.RegisterAsset<TowerUpgradeSO>("TowerUpgradeSO");
      types.RegisterAsset<TowerLevelUpgradesSO>("TowerLevelUpgradesSO");
      types.RegisterAsset<BaseTowerStatsSO>("BaseTowerStatsSO");
    };
    return setup;
  }

  // The root is the folder of stats fixtures because the level price refers to "@resources/gold",
  // which no test here loads from inline JSON.
  engine::AssetDatabase database{std::string(REDOUBT_FIXTURES_DIR) + "/game/stats", Content()};
};

TEST_F(LevelledFamilyTest, NewFamilyLoadsAndLevelsThroughAContainerMadeFactory) {
  database.LoadFromJson("towers/archer_level1", engine::Json::parse(R"({
    "$type": "TowerUpgradeSO",
    "upgrades": [{"statType": "Range", "operatorType": "Multiply", "value": 1.5},
                 {"statType": "FireRate", "operatorType": "Add", "value": 9}]})"));
  database.LoadFromJson("towers/archer_levels", engine::Json::parse(R"({
    "$type": "TowerLevelUpgradesSO",
    "levelUpgrades": [{"level": 1, "statUpgrade": "@towers/archer_level1",
                       "resourcePrice": {"costs": [{"id": "@resources/gold", "amount": 5}]}}]})"));
  // The static_cast relies on "$type" naming exactly this class; nothing checks it at run time.
  auto& archer = static_cast<BaseTowerStatsSO&>(database.LoadFromJson(
      "towers/archer",
      engine::Json::parse(R"({"$type": "BaseTowerStatsSO", "range": 4, "levelUpgrades": "@towers/archer_levels"})")));

  engine::EngineWorld world;
  engine::ContainerBuilder builder(world);
  builder.Register<StatModifierFactory<TowerStatType>>().As<IStatModifierFactory<TowerStatType>>();
  builder.Register<TowerStatsFactory>().As<ITowerStatsFactory>();
  auto resolver = builder.Build();
  auto tower = resolver->Resolve<ITowerStatsFactory>().Create(nullptr, &archer);
  // Equal addresses show that the holder uses the container's own modifier factory and not a
  // second one.
  EXPECT_EQ(tower->GetStatModifierFactory().get(), &resolver->Resolve<IStatModifierFactory<TowerStatType>>());

  EXPECT_FLOAT_EQ(tower->Range(), 4.0f);
  ASSERT_EQ(tower->GetLevelUpCost().costs.size(), 1u);
  EXPECT_EQ(tower->GetLevelUpCost().costs[0].Key(), "gold");
  ResourceWallet wallet;
  wallet.AddItem("gold", 5);
  ASSERT_TRUE(tower->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(tower->Level(), 1);
  // Range becomes 4 * 1.5 = 6. The FireRate entry is also among the two modifiers, but its +9 must
  // not leak into a query for another stat.
  EXPECT_FLOAT_EQ(tower->Range(), 6.0f);
  EXPECT_EQ(tower->Mediator().modifiers().size(), 2u);
  EXPECT_FALSE(tower->HasLevelUp());
  // Paying 5 of 5 gold removes the item from the wallet instead of leaving an entry of zero.
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

TEST_F(LevelledFamilyTest, NewFamilysRowWithoutItsStatUpgradeIsAContentError) {
  // The exception is caught by hand because its field path is checked as well: it must lead to the
  // faulty row, counted from zero.
  try {
    database.LoadFromJson("towers/broken_levels",
                          engine::Json::parse(R"({"$type": "TowerLevelUpgradesSO", "levelUpgrades": [{"level": 1}]})"));
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.fieldPath(), "levelUpgrades[0].statUpgrade") << e.what();
  }
}

}  // namespace
}  // namespace game
