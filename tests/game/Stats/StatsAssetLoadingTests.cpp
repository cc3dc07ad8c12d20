/*
 * Loads stat assets from the fixture folder through engine::AssetDatabase and checks the objects
 * that come out: values read from the files, defaults for fields left out, and fields stored under
 * older names. Some tests go on to pass a loaded asset to its stats factory and raise the level,
 * so that content and levelling are checked together. Others load broken assets and expect a
 * ContentError from Load itself, before a holder exists. The expected numbers mirror the asset
 * files, so an edit to a fixture needs the matching edit here.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"
#include "game/GameModule.h"
#include "game/Stats/BaseGatherableStatsSO.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/GathererStats.h"
#include "game/Stats/GatheringBuildingStatsFactory.h"
#include "game/Stats/PlayerStats.h"
#include "game/Stats/ResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StrongholdStatsFactory.h"

namespace game {
namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own database
// and nothing loaded by another test carries over.
class StatsAssetLoadingTest : public testing::Test {
 protected:
  // This initializer takes precedence over the default one on the member, so the database is
  // rooted in the fixture folder. GameContent() is passed along with the root and comes from the
  // game module.
  StatsAssetLoadingTest() : database(std::string(REDOUBT_FIXTURES_DIR) + "/game/stats", game::GameContent()) {}

  engine::AssetDatabase database{"assets", game::GameContent()};
};

TEST_F(StatsAssetLoadingTest, CharacterStatsLoadWithOlderFieldNamesAndDefaults) {
  const auto& knight = database.Load<BaseCharacterStats>("@knight");
  EXPECT_EQ(knight.CharacterType(), CharacterType::Enemy);
  EXPECT_FLOAT_EQ(knight.Damage(), 12.5f);
  EXPECT_FLOAT_EQ(knight.Health(), 100.0f);
  EXPECT_TRUE(knight.IsRepairPercentageBased());  // stored as "percentageBasedRepair"
  EXPECT_EQ(knight.ExperienceValue(), 15);
  // Defaults of fields the file leaves out.
  EXPECT_FLOAT_EQ(knight.Area(), 1.0f);
  EXPECT_TRUE(knight.IsTargettable());
  EXPECT_FLOAT_EQ(knight.RepairAmountPerSecond(), 10.0f);
  EXPECT_FLOAT_EQ(knight.PickupRange(), 1.0f);
  EXPECT_FALSE(knight.IsImmune());
  // ASSERT rather than EXPECT, because the lines below index into the list: a wrong size ends the
  // test here instead of reading past the end.
  ASSERT_EQ(knight.Loot().size(), 2u);
  EXPECT_EQ(knight.Loot()[0].id->value, "wood");
  EXPECT_EQ(knight.Loot()[1].amount, 1);
  // The price is stored under its older name "price".
  ASSERT_EQ(knight.GetPurchaseCost().costs.size(), 1u);
  EXPECT_EQ(knight.GetPurchaseCost().costs[0].Key(), "gold");
  EXPECT_EQ(knight.GetPurchaseCost().costs[0].amount, 30);
  EXPECT_EQ(knight.GetMaxLevel(), 2);
  // One path is one object.
  EXPECT_EQ(knight.Loot()[0].id.Get(), &database.Load<ResourceId>("@resources/wood"));
}

// Follows one knight through two paid level-ups. Health goes 100, 120, 180, and damage goes from
// 12.5 to 17.5 with the first.
TEST_F(StatsAssetLoadingTest, LoadedKnightLevelsLikeTheHealthExample) {
  auto& knight = database.Load<BaseCharacterStats>("@knight");
  CharacterStatsFactory factory(std::make_shared<StatModifierFactory<>>());
  auto stats = factory.Create(std::make_unique<StatsMediator<>>(), &knight);
  EXPECT_EQ(stats->GetLevelUpRequiredExperience(), 100);
  ResourceWallet wallet;
  // Exactly the sum of both level prices: the wallet must be empty after the second purchase, so a
  // price that loads too low leaves items behind and one that loads too high makes a purchase
  // fail.
  wallet.AddItem("gold", 15);
  wallet.AddItem("wood", 4);
  ASSERT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_FLOAT_EQ(stats->Health(), 120.0f);
  EXPECT_FLOAT_EQ(stats->Damage(), 17.5f);
  // Level 2's price was stored as "price" and has two lines.
  EXPECT_EQ(stats->GetLevelUpCost().costs.size(), 2u);
  // The price checked above is the one for this second step; the cost moves on to the next level
  // after each purchase.
  ASSERT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_FLOAT_EQ(stats->Health(), 180.0f);
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

TEST_F(StatsAssetLoadingTest, SubclassAndEnumNumbersLoad) {
  const auto& player = database.Load<PlayerStats>("@player");
  EXPECT_EQ(player.CharacterType(), CharacterType::Player);
  EXPECT_FLOAT_EQ(player.Health(), 250.0f);
  EXPECT_FLOAT_EQ(player.Area(), 1.0f);
  // Loads an upgrade asset directly by its path, without going through a character that refers to
  // it. Both enum fields of its single row must arrive as the right enumerators.
  const auto& level2 = database.Load<StatUpgradeSO>("@upgrades/knight_level2");
  ASSERT_EQ(level2.Upgrades().size(), 1u);
  EXPECT_EQ(level2.Upgrades()[0].statType, StatType::Health);
  EXPECT_EQ(level2.Upgrades()[0].operatorType, OperatorType::Multiply);
}

// The first asset covers the gatherer's own numbers, the second the thing being gathered,
// including its link to the "wood" resource asset.
TEST_F(StatsAssetLoadingTest, GatheringAssetsLoadWithDefaultsAndTheOlderRechargeName) {
  const auto& gatherer = database.Load<GathererStats>("@gatherer");
  EXPECT_FLOAT_EQ(gatherer.GatheringDamage(), 1.0f);
  EXPECT_FLOAT_EQ(gatherer.AnimationGatherTriggerDelay(), 0.5f);
  EXPECT_FLOAT_EQ(gatherer.GatheringDuration(), 0.5f);
  EXPECT_FLOAT_EQ(gatherer.DepositingSpeed(), 5.0f);

  const auto& tree = database.Load<BaseGatherableStatsSO>("@tree");
  EXPECT_FLOAT_EQ(tree.RechargeDuration(), 3.5f);  // stored as "refreshDuration"
  EXPECT_EQ(tree.MaxCharges(), -1);
  EXPECT_TRUE(tree.RechargeAllCharges());
  EXPECT_EQ(tree.AmountPerGather(), 1);
  EXPECT_EQ(tree.Resource()->value, "wood");
}

// Takes three kinds of building asset through their factories, to show that the loaded level rows
// really change what the holders report.
TEST_F(StatsAssetLoadingTest, BuildingAndStrongholdAssetsDriveTheirHolders) {
  auto& camp = database.Load<BaseGatheringBuildingStatsSO>("@lumber_camp");
  GatheringBuildingStatsFactory campFactory(std::make_shared<StatModifierFactory<GatheringBuildingStatType>>());
  // Null is passed where the character test hands over a mediator, and the holder still has to
  // apply its upgrades below.
  auto campStats = campFactory.Create(nullptr, &camp);
  EXPECT_EQ(campStats->GathererCount(), 2);
  EXPECT_EQ(campStats->GetPurchaseCost().costs[0].amount, 20);
  // Sets the level directly, with no wallet involved: the gatherer count goes from 2 to 3.
  campStats->InitializeWithLevel(1);
  EXPECT_EQ(campStats->GathererCount(), 3);

  auto& mine = database.Load<BaseResourceGenerationBuildingSO>("@mine");
  EXPECT_EQ(mine.ResourceOnWaveEndId()->value, "gold");
  ResourceGenerationBuildingStatsFactory mineFactory(
      std::make_shared<StatModifierFactory<ResourceGenerationBuildingStatType>>());
  auto mineStats = mineFactory.Create(nullptr, &mine);
  EXPECT_EQ(mineStats->ResourcesOnWaveEndAmount(), 3);
  // LevelUp takes no wallet either; the amount per wave end rises from 3 to 6.
  mineStats->LevelUp();
  EXPECT_EQ(mineStats->ResourcesOnWaveEndAmount(), 6);
  EXPECT_TRUE(mineStats->GetPurchaseCost().costs.empty());

  auto& stronghold = database.Load<BaseStrongholdStats>("@stronghold");
  auto strongholdStats = StrongholdStatsFactory().Create(&stronghold);
  EXPECT_EQ(stronghold.GetMaxLevel(), 2);
  EXPECT_EQ(strongholdStats->GetLevelUpCost().costs[0].amount, 10);
}

// A row that names no stat-upgrade asset would only fail at a level-up; it is refused when it loads.
TEST_F(StatsAssetLoadingTest, LevelRowWithoutItsStatUpgradeIsAContentError) {
  // std::pair deduces const char* for both members, so literals of different lengths still give
  // one element type, which the braced list in a range-for needs. The two assets miss the upgrade
  // in different rows, so the reported path must carry the right index.
  for (const auto& [path, field] :
       {std::pair{"@broken/row_without_upgrade", "levelUpgrades[1].statUpgrade"},
        std::pair{"@broken/building_row_without_upgrade", "levelUpgrades[0].statUpgrade"}}) {
    // A plain EXPECT_THROW would check only the exception type; catching it by hand lets the test
    // compare the field path and file too. ADD_FAILURE does not leave the function, so the
    // remaining paths are still tried.
    try {
      database.Load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.fieldPath(), field) << e.what();
      EXPECT_NE(e.file().find("broken/"), std::string::npos) << e.what();
    }
  }
}

// A gather cycle or a deposit step of no length would never let time pass: refused when the stats load.
TEST_F(StatsAssetLoadingTest, GathererStatsWithoutADurationOrASpeedAreAContentError) {
  // The three assets differ in what is wrong, and two of them must be reported against the same
  // field, gatheringDuration.
  for (const auto& [path, field] : {std::pair{"@broken/gathering_without_duration", "gatheringDuration"},
                                    std::pair{"@broken/gathering_backwards", "gatheringDuration"},
                                    std::pair{"@broken/depositing_without_speed", "depositingSpeed"}}) {
    try {
      database.Load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.fieldPath(), field) << e.what();
      // substr(1) drops the leading "@", so "@broken/gathering_backwards" must show up in the file
      // name as "broken/gathering_backwards".
      EXPECT_NE(e.file().find(std::string(path).substr(1)), std::string::npos) << e.what();
    }
  }
}

TEST_F(StatsAssetLoadingTest, UnknownEnumNameIsAContentError) {
  EXPECT_THROW(database.Load("@broken/unknown_stat"), engine::ContentError);
}

// Loads the knight, whose file uses older names, and saves it again. Older names are accepted on
// reading but not written back: "percentageBasedRepair" comes out as "isRepairPercentageBased",
// and the price lines sit under "costs". The enum is written by name.
TEST_F(StatsAssetLoadingTest, SavedContentUsesTheCurrentFieldNames) {
  const engine::Json saved = database.Save(database.Load("@knight"));
  EXPECT_EQ(saved["$type"], "BaseCharacterStats");
  EXPECT_EQ(saved["isRepairPercentageBased"], true);
  EXPECT_FALSE(saved.contains("percentageBasedRepair"));
  EXPECT_EQ(saved["characterType"], "Enemy");
  EXPECT_TRUE(saved["purchaseCost"].contains("costs"));
}

}  // namespace
}  // namespace game
