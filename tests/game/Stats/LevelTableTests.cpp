/*
 * Fixes the behaviour of level tables, of applying a stat upgrade to a character, and of data
 * assets that have just been constructed. A table is a plain list of rows searched by level, so
 * one level may have several rows or none. Assets pass level questions on to the table they refer
 * to. Upgrade entries go through a modifier factory into the holder's mediator, and a stat read
 * afterwards combines them with the base value.
 */
#include <gtest/gtest.h>

#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/BaseGatherableStatsSO.h"
#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/GathererStats.h"
#include "game/Stats/StatModifierFactory.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

// The stat upgrade and the price keep their defaults, since the table lookups tested here need
// only the level.
CharacterLevelUpgrade Row(int level, int experienceRequired = 0) {
  CharacterLevelUpgrade row;
  row.level = level;
  row.experienceRequired = experienceRequired;
  return row;
}

TEST(LevelTableTest, RowsOfALevelInTableOrderAndTheMaximum) {
  CharacterLevelUpgradesSO table;
  // The rows are deliberately out of level order, and the experience numbers 21 and 22 tell the
  // two level 2 rows apart.
  for (auto [level, experience] : std::initializer_list<std::pair<int, int>>{{2, 21}, {1, 10}, {3, 30}, {2, 22}}) {
    table.levelUpgrades.push_back(Row(level, experience));
  }
  const auto level2 = table.GetUpgradesForLevel(2);
  ASSERT_EQ(level2.size(), 2u);
  EXPECT_EQ(level2[0].experienceRequired, 21);
  EXPECT_EQ(level2[1].experienceRequired, 22);
  EXPECT_TRUE(table.GetUpgradesForLevel(4).empty());
  EXPECT_EQ(table.GetMaxLevel(), 3);
}

TEST(LevelTableTest, MaximumStartsFromZero) {
  StrongholdLevelUpgradesSO empty;
  EXPECT_EQ(empty.GetMaxLevel(), 0);
  StrongholdLevelUpgradesSO negative;
  StrongholdLevelUpgrade row;
  row.level = -1;
  negative.levelUpgrades.push_back(row);
  // The search for the maximum starts at 0, so a row at level -1 cannot pull the result below it.
  // The same row is still found when its level is asked for exactly.
  EXPECT_EQ(negative.GetMaxLevel(), 0);
  EXPECT_EQ(negative.GetUpgradesForLevel(-1).size(), 1u);
}

TEST(LevelTableTest, AssetsWithoutATableHaveNoLevels) {
  // None of the four assets has its table reference set; the lookups must treat that as an empty
  // table and not follow the reference.
  const BaseCharacterStats character;
  EXPECT_TRUE(character.GetUpgradesForLevel(1).empty());
  EXPECT_EQ(character.GetMaxLevel(), 0);
  const BaseGatheringBuildingStatsSO gathering;
  EXPECT_TRUE(gathering.GetUpgradesForLevel(1).empty());
  EXPECT_EQ(gathering.GetMaxLevel(), 0);
  const BaseResourceGenerationBuildingSO generation;
  EXPECT_TRUE(generation.GetUpgradesForLevel(1).empty());
  EXPECT_EQ(generation.GetMaxLevel(), 0);
  const BaseStrongholdStats stronghold;
  EXPECT_TRUE(stronghold.GetUpgradesForLevel(1).empty());
  EXPECT_EQ(stronghold.GetMaxLevel(), 0);
}

TEST(LevelTableTest, PurchaseCostIsTheAssetsOwnObject) {
  BaseCharacterStats character;
  // Comparing addresses shows that the getter hands out the asset's own field, so a later change
  // to that field is visible through the result.
  EXPECT_EQ(&character.GetPurchaseCost(), &character.purchaseCost);
  BaseGatheringBuildingStatsSO gathering;
  EXPECT_EQ(&gathering.GetPurchaseCost(), &gathering.purchaseCost);
}

TEST(StatUpgradeTest, ApplyAddsOneModifierPerEntry) {
  test::TestAssets assets;
  BaseCharacterStats& base = assets.Make<BaseCharacterStats>();
  base.damage = 10.0f;
  StatUpgradeSO upgrade;
  upgrade.upgrades = {{StatType::Damage, OperatorType::Add, 5.0f}, {StatType::Damage, OperatorType::Multiply, 2.0f}};
  // A null mediator is accepted: the holder still has a working Mediator() to collect modifiers.
  CharacterStats stats(nullptr, &base);
  StatModifierFactory<> factory;
  upgrade.ApplyStatToCharacter(stats, factory);
  // Additions come before multiplications: (10 + 5) * 2 = 30.
  EXPECT_FLOAT_EQ(stats.Damage(), 30.0f);
  upgrade.ApplyStatToCharacter(stats, factory);  // again: its entries count twice
  EXPECT_EQ(stats.Mediator().modifiers().size(), 4u);
  // With both entries present twice, the result is (10 + 5 + 5) * 2 * 2 = 80. Applying an upgrade
  // is therefore not idempotent, and a caller must apply it once per level gained.
  EXPECT_FLOAT_EQ(stats.Damage(), 80.0f);

  StatUpgradeSO nothing;
  // An upgrade without entries is valid and leaves the four modifiers as they were.
  nothing.ApplyStatToCharacter(stats, factory);
  EXPECT_EQ(stats.Mediator().modifiers().size(), 4u);
}

TEST(DataAssetDefaultsTest, NewAssetsHaveTheirDefaults) {
  // Nothing is loaded in this test, so the values come from construction alone. Changing a default
  // in one of these classes must be matched here.
  const BaseCharacterStats character;
  EXPECT_FLOAT_EQ(character.area, 1.0f);
  EXPECT_TRUE(character.isTargettable);
  EXPECT_FLOAT_EQ(character.repairAmountPerSecond, 10.0f);
  EXPECT_FLOAT_EQ(character.pickupRange, 1.0f);
  EXPECT_TRUE(character.loot.empty());
  EXPECT_EQ(character.characterType, CharacterType::None);
  EXPECT_FLOAT_EQ(character.damage, 0.0f);
  EXPECT_FLOAT_EQ(character.health, 0.0f);
  EXPECT_FALSE(character.isImmune);
  EXPECT_FALSE(character.isRepairPercentageBased);
  EXPECT_EQ(character.experienceValue, 0);
  EXPECT_FALSE(character.characterLevelUpgrades);
  EXPECT_TRUE(character.purchaseCost.costs.empty());

  const GathererStats gatherer;
  EXPECT_FLOAT_EQ(gatherer.gatheringDamage, 1.0f);
  EXPECT_FLOAT_EQ(gatherer.animationGatherTriggerDelay, 0.5f);
  EXPECT_FLOAT_EQ(gatherer.gatheringDuration, 0.5f);
  EXPECT_FLOAT_EQ(gatherer.depositingSpeed, 5.0f);

  const BaseGatherableStatsSO gatherable;
  EXPECT_EQ(gatherable.maxCharges, 10);
  EXPECT_TRUE(gatherable.rechargeAllCharges);
  EXPECT_FLOAT_EQ(gatherable.rechargeDuration, 2.0f);
  EXPECT_EQ(gatherable.amountPerGather, 1);
  EXPECT_FALSE(gatherable.resource);

  EXPECT_EQ(BaseGatheringBuildingStatsSO().gathererCount, 1);
  EXPECT_EQ(BaseResourceGenerationBuildingSO().resourceOnWaveEndAmount, 0);
}

}  // namespace
}  // namespace game
