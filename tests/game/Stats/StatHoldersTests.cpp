/*
 * Takes the stat holders of characters, buildings and the stronghold through creation, levelling,
 * buying, saving and copying. Fixtures build the base assets and level tables in code, and a
 * factory makes a holder over them. Levelling up raises the level, then adds the entries of that
 * level's rows to the holder's mediator as modifiers; reading a stat applies them to the base
 * value, additions first. Buying a level pays from a wallet before levelling up, while replaying a
 * saved level repeats the level-ups without payment.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/SaveSystem/RecordSerialization.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/GatheringBuildingStatsFactory.h"
#include "game/Stats/PlayerOwnedUnitStats.h"
#include "game/Stats/ResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StatsFactory.h"
#include "game/Stats/StrongholdStatsFactory.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Lines = std::vector<std::pair<std::string, int>>;

// Must equal the holder's error message word for word: one test requires it and another requires
// its absence.
constexpr const char* kWentWrong = "If you got here something went wrong.";

// Builds character assets in code: a level table from rows of (level, experience, upgrades, price).
class CharacterStatsTest : public testing::Test {
 protected:
  // Several specs with the same level describe one level with several rows. An empty upgrades list
  // still means a row that has an upgrade asset, only one without entries.
  struct RowSpec {
    int level;
    int experienceRequired;
    std::vector<StatUpgrade> upgrades;
    Lines price;
  };

  // A new base asset and table are made on each call, so one test can use holders with different
  // tables. The values set here are the starting points of the sums expected below, and the name
  // appears in the log messages that are checked.
  BaseCharacterStats& Base(const std::vector<RowSpec>& rows) {
    BaseCharacterStats& base = assets.Make<BaseCharacterStats>();
    base.SetName("knight");
    base.damage = 10.0f;
    base.health = 100.0f;
    base.area = 1.0f;
    base.abilityHaste = 0.5f;
    CharacterLevelUpgradesSO& table = assets.Make<CharacterLevelUpgradesSO>();
    for (const RowSpec& wanted : rows) {
      // Created even when there are no entries, because a row whose stat upgrade is null makes the
      // holder log an error on level-up.
      StatUpgradeSO& upgrade = assets.Make<StatUpgradeSO>();
      upgrade.upgrades = wanted.upgrades;
      CharacterLevelUpgrade row;
      row.level = wanted.level;
      row.experienceRequired = wanted.experienceRequired;
      row.statUpgrade = &upgrade;
      row.resourcePrice = assets.Price(wanted.price);
      table.levelUpgrades.push_back(row);
    }
    base.characterLevelUpgrades = &table;
    return base;
  }

  // The counters belong to the fixture, so the events of all holders made this way in one test add
  // up in the same two numbers.
  std::shared_ptr<CharacterStats> Holder(BaseCharacterStats& base) {
    auto holder = factory.Create(std::make_unique<StatsMediator<>>(), &base);
    holder->onStatsChanged.Add([this] { ++statsChanged; });
    holder->onExperienceGained.Add([this] { ++experienceGained; });
    return holder;
  }

  // Holders are local to the test bodies and are destroyed before the fixture's members, so the
  // assets they point to outlive them.
  test::TestAssets assets;
  CharacterStatsFactory factory{std::make_shared<StatModifierFactory<>>()};
  int statsChanged = 0;
  int experienceGained = 0;
};

TEST_F(CharacterStatsTest, NewHolderIsAtLevelZeroWithBaseValues) {
  BaseCharacterStats& base = Base({{1, 100, {}, {}}, {2, 0, {}, {}}, {2, 0, {}, {}}, {3, 0, {}, {}}});
  auto stats = Holder(base);
  EXPECT_EQ(stats->Level(), 0);
  EXPECT_EQ(stats->CurrentExperience(), 0);
  EXPECT_TRUE(stats->HasLevelUp());
  // The question is about the next level, so at level 0 it is answered from the level 1 row.
  EXPECT_EQ(stats->GetLevelUpRequiredExperience(), 100);
  EXPECT_FLOAT_EQ(stats->Damage(), 10.0f);
  EXPECT_FLOAT_EQ(stats->Health(), 100.0f);
  EXPECT_FLOAT_EQ(stats->AreaModifier(), 1.0f);
  EXPECT_FLOAT_EQ(stats->AbilityHaste(), 0.5f);
  EXPECT_TRUE(stats->Id().IsEmpty());
  // Two holders from the same factory share one modifier factory, whether or not a mediator was
  // passed in.
  EXPECT_EQ(stats->GetStatModifierFactory(), factory.Create(nullptr, &base)->GetStatModifierFactory());
}

TEST_F(CharacterStatsTest, OneRowLevelSpendsItsExperience) {
  auto stats = Holder(Base({{1, 100, {{StatType::Damage, OperatorType::Add, 5.0f}}, {}}}));
  stats->AddExperience(130);
  // The required 100 is taken from 130 and leaves 30. The entry raises damage from 10 to 15.
  stats->LevelUp();
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_EQ(stats->CurrentExperience(), 30);
  EXPECT_EQ(statsChanged, 1);
  EXPECT_FLOAT_EQ(stats->Damage(), 15.0f);
}

TEST_F(CharacterStatsTest, SeveralRowLevelIsGainedWithoutSpendingExperience) {
  auto stats = Holder(Base({{1, 0, {}, {}},
                            {2, 50, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}},
                            {2, 70, {{StatType::Damage, OperatorType::Multiply, 2.0f}}, {}}}));
  // Only moves the holder to level 1, which is free, so that the level with two rows comes next.
  stats->LevelUp();
  stats->AddExperience(30);
  // The answer is the first row's 50, not the last row's 70 or the sum of 120.
  EXPECT_EQ(stats->GetLevelUpRequiredExperience(), 50);
  stats->LevelUp();
  EXPECT_EQ(stats->Level(), 2);
  // Although 50 was named as required, a level with more than one row takes nothing, so the 30
  // remains.
  EXPECT_EQ(stats->CurrentExperience(), 30);
  // Both rows contribute their entries: (10 + 1) * 2 = 22.
  EXPECT_FLOAT_EQ(stats->Damage(), 22.0f);
  EXPECT_EQ(stats->Mediator().modifiers().size(), 2u);
}

TEST_F(CharacterStatsTest, ExperienceMayFallBelowZero) {
  auto stats = Holder(Base({{1, 100, {}, {}}}));
  stats->AddExperience(40);
  // LevelUp does not ask whether the experience suffices; it subtracts 100 from 40 and leaves -60.
  // A caller that wants a limit has to compare the experience first.
  stats->LevelUp();
  EXPECT_EQ(stats->CurrentExperience(), -60);
}

TEST_F(CharacterStatsTest, LevelWithoutRowsCostsAndChangesNothing) {
  // The table has a gap at level 2, so the holder must pass through a level that has no rows on
  // its way to 3.
  auto stats = Holder(Base({{1, 0, {}, {{"a", 1}}}, {3, 0, {}, {}}}));
  // Called directly, so the price in the level 1 row is not charged; only the TryPurchase methods
  // involve a wallet.
  stats->LevelUp();
  stats->AddExperience(10);
  EXPECT_EQ(stats->GetLevelUpRequiredExperience(), 0);
  EXPECT_TRUE(stats->GetLevelUpCost().costs.empty());
  stats->LevelUp();
  EXPECT_EQ(stats->Level(), 2);
  EXPECT_EQ(stats->CurrentExperience(), 10);
  EXPECT_EQ(statsChanged, 2);
}

TEST_F(CharacterStatsTest, LevelsStackAdditionsBeforeMultiplications) {
  auto stats = Holder(Base({{1, 0, {{StatType::Health, OperatorType::Add, 20.0f}}, {}},
                            {2, 0, {{StatType::Health, OperatorType::Multiply, 1.5f}}, {}}}));
  stats->LevelUp();
  // At level 1 health is 100 + 20 = 120, and level 2 multiplies that by 1.5 to give 180.
  EXPECT_FLOAT_EQ(stats->Health(), 120.0f);
  stats->LevelUp();
  EXPECT_FLOAT_EQ(stats->Health(), 180.0f);
}

TEST_F(CharacterStatsTest, LevelUpPastTheMaximumStillRaisesTheLevel) {
  auto stats = Holder(Base({{1, 0, {}, {}}}));
  stats->LevelUp();
  // HasLevelUp compares with the table's maximum of 1, but LevelUp does not consult it: the next
  // call still reaches level 2 and raises the event. Code that must stop at the top has to ask
  // first.
  EXPECT_FALSE(stats->HasLevelUp());
  stats->LevelUp();
  EXPECT_EQ(stats->Level(), 2);
  EXPECT_EQ(statsChanged, 2);
}

TEST_F(CharacterStatsTest, ReplayingASavedLevel) {
  auto stats = Holder(Base({{1, 10, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}},
                            {2, 10, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}},
                            {3, 10, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}}}));
  // Each of the three levels is gained by a real level-up, which accounts for three events and
  // damage of 10 + 3 = 13. The saved experience is set after them, so the 10 that each level costs
  // does not reduce the 42.
  stats->InitializeWithLevelAndExperience(3, 42);
  EXPECT_EQ(stats->Level(), 3);
  EXPECT_EQ(stats->CurrentExperience(), 42);
  EXPECT_EQ(statsChanged, 3);
  EXPECT_FLOAT_EQ(stats->Damage(), 13.0f);

  stats->InitializeWithLevelAndExperience(1, 7);  // at or below the current level: only the experience
  EXPECT_EQ(stats->Level(), 3);
  EXPECT_EQ(stats->CurrentExperience(), 7);
  EXPECT_EQ(statsChanged, 3);

  auto fresh = Holder(Base({{1, 10, {}, {}}}));
  // Level 0 needs no level-up, yet the experience must still be taken over.
  fresh->InitializeWithLevelAndExperience(0, 5);
  EXPECT_EQ(fresh->Level(), 0);
  EXPECT_EQ(fresh->CurrentExperience(), 5);
}

// A saved level comes from the save file; an edited one must not replay a billion level-ups.
TEST_F(CharacterStatsTest, ReplayStopsAtTheMaximumLevelWithAWarning) {
  auto stats = Holder(Base({{1, 0, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}}, {2, 0, {}, {}}}));
  LogCapture capture;
  // The replay gains the two levels the table offers and stops there. The experience is restored
  // even though the level was cut.
  stats->InitializeWithLevelAndExperience(100000, 42);
  EXPECT_EQ(stats->Level(), 2);
  EXPECT_EQ(statsChanged, 2);
  EXPECT_EQ(stats->CurrentExperience(), 42);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Saved level 100000 of knight is above its maximum level 2; stopping at level 2."));
}

TEST_F(CharacterStatsTest, ExperienceGains) {
  auto stats = Holder(Base({}));
  // A loss is applied but raises no event, and neither does a gain of zero. The following gain of
  // 8 gives -5 + 8 = 3 and is the first to be announced.
  stats->AddExperience(-5);
  EXPECT_EQ(stats->CurrentExperience(), -5);
  stats->AddExperience(0);
  EXPECT_EQ(experienceGained, 0);
  stats->AddExperience(8);
  EXPECT_EQ(stats->CurrentExperience(), 3);
  EXPECT_EQ(experienceGained, 1);
  // Adding INT_MAX to 3 would overflow a signed int, so the sum has to stop at INT_MAX.
  stats->AddExperience(INT_MAX);
  EXPECT_EQ(stats->CurrentExperience(), INT_MAX);
}

TEST_F(CharacterStatsTest, LevelPriceAppendsEveryRowOfTheNextLevel) {
  auto stats = Holder(Base({{1, 0, {}, {{"a", 5}}}, {1, 0, {}, {{"a", 3}}}, {2, 0, {}, {{"b", 9}}}}));
  // Both level 1 rows are in the price, one after the other and not merged into 8, while the level
  // 2 row stays out of it.
  const ResourcePrice price = stats->GetLevelUpCost();
  ASSERT_EQ(price.costs.size(), 2u);
  EXPECT_EQ(price.costs[0].amount, 5);
  EXPECT_EQ(price.costs[1].amount, 3);
  EXPECT_EQ(price.costs[1].Key(), "a");
}

TEST_F(CharacterStatsTest, BuyingLevels) {
  auto stats = Holder(Base({{1, 0, {{StatType::Damage, OperatorType::Add, 2.0f}}, {{"a", 5}, {"b", 3}}}}));
  ResourceWallet wallet;
  wallet.AddItem("a", 5);
  wallet.AddItem("b", 2);
  // Captures from before the first attempt to the end of the test, to show that an ordinary
  // refusal is not logged as an error.
  LogCapture capture;
  EXPECT_FALSE(stats->CanAffordLevelUp(wallet));
  EXPECT_FALSE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(stats->Level(), 0);
  // The missing third "b" makes the same purchase succeed, so the refusal above came from the
  // amount alone.
  wallet.AddItem("b", 1);
  EXPECT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_FLOAT_EQ(stats->Damage(), 12.0f);
  EXPECT_TRUE(wallet.GetItems().IsEmpty());

  // At the top: the price is empty and affordable, but there is nothing to buy.
  wallet.AddItem("a", 10);
  EXPECT_TRUE(stats->GetLevelUpCost().costs.empty());
  EXPECT_TRUE(stats->CanAffordLevelUp(wallet));
  EXPECT_FALSE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(wallet.GetItemAmount("a"), 10);
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(CharacterStatsTest, BuyingTheUnit) {
  BaseCharacterStats& base = Base({});
  base.purchaseCost = assets.Price({{"gold", 4}});
  auto stats = Holder(base);
  EXPECT_EQ(&stats->GetPurchaseCost(), &base.purchaseCost);
  ResourceWallet wallet;
  wallet.AddItem("gold", 3);
  LogCapture capture;
  EXPECT_FALSE(stats->CanAffordPurchase(wallet));
  // The wallet holds 3 of the 4 gold needed. Two more make 5, and the purchase then leaves 1.
  EXPECT_FALSE(stats->TryPurchase(wallet));
  EXPECT_TRUE(capture.entries().empty());
  wallet.AddItem("gold", 2);
  EXPECT_TRUE(stats->TryPurchase(wallet));
  EXPECT_EQ(wallet.GetItemAmount("gold"), 1);
  EXPECT_FALSE(capture.Contains(LogLevel::Error, kWentWrong));
}

// Affordability is asked once, before paying; a handler that spends from the wallet while the first line is
// paid leaves the second uncovered, and the holder reports the payment that went wrong.
TEST_F(CharacterStatsTest, APaymentCutShortAfterTheAffordabilityCheckIsReported) {
  BaseCharacterStats& base = Base({{1, 0, {}, {{"gold", 2}, {"wood", 3}}}});
  base.purchaseCost = assets.Price({{"gold", 2}, {"wood", 3}});
  auto stats = Holder(base);
  // One holder can serve both rounds because neither failed payment changes its level. The wallet
  // is made anew, since the first round spends from it.
  for (const bool levelUp : {false, true}) {
    SCOPED_TRACE(levelUp ? "level" : "purchase");
    ResourceWallet wallet;
    wallet.AddItem("gold", 2);
    wallet.AddItem("wood", 3);
    // Paying the 2 gold triggers the handler, which takes 1 wood and leaves 2 where the second
    // line needs 3. The check on the id matters because removing wood raises this same event
    // again.
    wallet.onItemRemoved.Add([&](const std::string& id, int) {
      if (id == "gold") wallet.RemoveItem("wood", 1);
    });
    LogCapture capture;
    EXPECT_FALSE(levelUp ? stats->TryPurchaseLevelUp(wallet) : stats->TryPurchase(wallet));
    EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{kWentWrong});
    EXPECT_EQ(wallet.GetItemAmount("wood"), 2) << "the uncovered line is not taken";
    EXPECT_EQ(stats->Level(), 0);
  }
}

TEST_F(CharacterStatsTest, InvalidOperatorEndsTheLevelUpAfterEarlierEntries) {
  auto stats = Holder(Base({{1,
                             100,
                             {{StatType::Damage, OperatorType::Add, 1.0f},
                              {StatType::Damage, static_cast<OperatorType>(2), 1.0f},
                              {StatType::Damage, OperatorType::Add, 1.0f}},
                             {}}}));
  stats->AddExperience(100);
  // The operator value 2 in the middle entry is neither Add nor Multiply in this table's use of
  // the type, and making its modifier throws.
  EXPECT_THROW(stats->LevelUp(), ArgumentOutOfRangeException);
  // The results show the order inside LevelUp: the level is raised first, then entries are added
  // one by one, and only then is experience spent and the event raised. The exception interrupts
  // this at the second entry and nothing is rolled back.
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_EQ(stats->Mediator().modifiers().size(), 1u);
  EXPECT_EQ(stats->CurrentExperience(), 100);
  EXPECT_EQ(statsChanged, 0);
}

TEST_F(CharacterStatsTest, RowWithoutStatUpgradeMadeInCodeIsSkippedWithAnError) {
  BaseCharacterStats& base = Base({{1, 10, {}, {}}});
  // Cleared after the table is built, because Base gives every row an upgrade asset.
  base.characterLevelUpgrades->levelUpgrades[0].statUpgrade = nullptr;
  auto stats = Holder(base);
  stats->AddExperience(10);
  LogCapture capture;
  stats->LevelUp();
  // The missing upgrade costs the holder only its modifiers: the level still rises and the 10
  // experience are still spent.
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_EQ(stats->CurrentExperience(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "A level 1 row of knight has no stat upgrade; it adds nothing."));
}

TEST_F(CharacterStatsTest, HolderWithoutModifierFactoryLevelsWithoutModifiers) {
  BaseCharacterStats& base = Base({{1, 0, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}}});
  // StatsFactory is used directly because it makes a holder without a modifier factory, which the
  // fixture's Holder would supply.
  auto stats = StatsFactory().Create(&base);
  LogCapture capture;
  stats->LevelUp();
  EXPECT_EQ(stats->Level(), 1);
  // The level's +1 is missing from the damage, because modifiers can only be made through a
  // factory.
  EXPECT_FLOAT_EQ(stats->Damage(), 10.0f);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "knight has no stat modifier factory; the upgrades of level 1 add nothing."));
  // WithFactory returns the holder, so the call can be chained. The second level has no rows and
  // therefore needs no modifiers.
  stats->WithFactory(std::make_shared<StatModifierFactory<>>()).LevelUp();
  EXPECT_EQ(stats->Level(), 2);
}

TEST_F(CharacterStatsTest, ResetAndCopyState) {
  auto stats = Holder(Base({{1, 0, {{StatType::Damage, OperatorType::Add, 1.0f}}, {}}}));
  stats->LevelUp();
  stats->AddExperience(9);
  stats->SetId(SerializableGuid(1, 2, 3, 4));
  // Reset undoes the level and its modifiers, so damage falls from 11 back to 10, but the
  // experience and the id are not levelling state: the 9 stays, and the id is copied further down.
  stats->Reset();
  EXPECT_EQ(stats->Level(), 0);
  EXPECT_EQ(stats->CurrentExperience(), 9);
  EXPECT_FLOAT_EQ(stats->Damage(), 10.0f);

  stats->LevelUp();
  auto copy = Holder(Base({}));
  copy->AddExperience(3);
  // Only the level and the id are taken over. The copy keeps its own experience of 3 and receives
  // no modifiers, so its level alone does not raise its stats.
  copy->CopyStateFrom(*stats);
  EXPECT_EQ(copy->Level(), 1);
  EXPECT_EQ(copy->Id(), SerializableGuid(1, 2, 3, 4));
  EXPECT_EQ(copy->CurrentExperience(), 3);
  EXPECT_TRUE(copy->Mediator().modifiers().empty());
}

TEST_F(CharacterStatsTest, PlayerOwnedUnitCopiesThePurchasedFlagFromItsKind) {
  BaseCharacterStats& base = Base({});
  PlayerOwnedUnitStats bought(nullptr, &base);
  bought.SetIsPurchased(true);
  PlayerOwnedUnitStats target(nullptr, &base);
  target.CopyStateFrom(bought);
  EXPECT_TRUE(target.IsPurchased());
  CharacterStats plain(nullptr, &base);
  // A plain CharacterStats carries no purchased flag, so copying from one must leave the target's
  // flag as it is instead of clearing it.
  target.CopyStateFrom(plain);
  EXPECT_TRUE(target.IsPurchased());
}

// The entity base makes a new holder each time it initialises; modifiers of the old one may outlive it.
TEST_F(CharacterStatsTest, ModifiersOfAReplacedHolderNeverReachItsSuccessor) {
  BaseCharacterStats& base = Base({{1, 0, {{StatType::Damage, OperatorType::Add, 5.0f}}, {}}});
  auto first = Holder(base);
  first->LevelUp();
  // This shared pointer keeps the modifier alive after its holder and the holder's mediator are
  // gone.
  const StatsMediator<>::ModifierPtr modifier = first->Mediator().modifiers().front();
  first.reset();
  auto second = Holder(base);
  second->LevelUp();
  // The result is 10 + 5 from the second holder's own level; a modifier carried over from the
  // first would make it 20.
  EXPECT_FLOAT_EQ(second->Damage(), 15.0f);
  // Disposing the old modifier must not reach for its former mediator, nor remove the
  // equal-looking modifier of the new holder.
  modifier->Dispose();
  EXPECT_FLOAT_EQ(second->Damage(), 15.0f);
  EXPECT_EQ(second->Mediator().modifiers().size(), 1u);
}

TEST(CharacterStatsWithoutAssetTest, ReadsZeroAndHasNoLevels) {
  // Without a base asset there is nothing to read from, so stats fall back to zero and prices to
  // empty. GetPurchaseCost returns a reference, so it needs a lasting empty price to refer to even
  // in this case.
  CharacterStats stats;
  EXPECT_FLOAT_EQ(stats.Damage(), 0.0f);
  EXPECT_FALSE(stats.HasLevelUp());
  EXPECT_EQ(stats.GetLevelUpRequiredExperience(), 0);
  EXPECT_TRUE(stats.GetLevelUpCost().costs.empty());
  EXPECT_TRUE(stats.GetPurchaseCost().costs.empty());
}

// ---- buildings ----

class BuildingStatsTest : public testing::Test {
 protected:
  // Each pair becomes a row with a single-entry upgrade, so a level given twice has two rows. A
  // row of level n costs n wood.
  BaseGatheringBuildingStatsSO& GatheringBase(int gathererCount,
                                              const std::vector<std::pair<int, GatheringBuildingStatUpgrade>>& rows) {
    BaseGatheringBuildingStatsSO& base = assets.Make<BaseGatheringBuildingStatsSO>();
    base.SetName("lumber_camp");
    base.gathererCount = gathererCount;
    auto& table = assets.Make<GatheringBuildingLevelUpgradesSO>();
    for (const auto& [level, entry] : rows) {
      auto& upgrade = assets.Make<GatheringBuildingUpgradeSO>();
      upgrade.upgrades = {entry};
      GatheringBuildingLevelUpgrade row;
      row.level = level;
      row.statUpgrade = &upgrade;
      row.resourcePrice = assets.Price({{"wood", level}});
      table.levelUpgrades.push_back(row);
    }
    base.levelUpgrades = &table;
    return base;
  }

  test::TestAssets assets;
  // The two kinds of building have their own stat enumerations, so each factory is given a
  // modifier factory of the matching type.
  GatheringBuildingStatsFactory gatheringFactory{std::make_shared<StatModifierFactory<GatheringBuildingStatType>>()};
  ResourceGenerationBuildingStatsFactory generationFactory{
      std::make_shared<StatModifierFactory<ResourceGenerationBuildingStatType>>()};
};

TEST_F(BuildingStatsTest, GathererCountTruncatesTheQuery) {
  auto stats = gatheringFactory.Create(
      nullptr, &GatheringBase(2, {{1, {GatheringBuildingStatType::GathererCount, OperatorType::Add, 0.5f}},
                                  {2, {GatheringBuildingStatType::GathererCount, OperatorType::Multiply, 1.5f}},
                                  {2, {GatheringBuildingStatType::ResourcesOnWaveEnd, OperatorType::Add, 9.0f}}}));
  EXPECT_EQ(stats->GathererCount(), 2);
  // The next level is 1, which has a single row, although the table holds three.
  EXPECT_EQ(stats->GetLevelUpCost().costs.size(), 1u);
  stats->InitializeWithLevel(2);
  EXPECT_EQ(stats->Level(), 2);
  // The query starts with the base value, and the mediator changes it in place. Asking directly
  // shows the fraction that GathererCount() cuts off.
  Query<GatheringBuildingStatType> query(GatheringBuildingStatType::GathererCount, 2.0f);
  stats->Mediator().PerformQuery(nullptr, query);
  // (2 + 0.5) * 1.5 = 3.75, which is read as 3. Rounding after each step would give another
  // result. The +9 of level 2 is for a different stat and must not count.
  EXPECT_FLOAT_EQ(query.value, 3.75f);
  EXPECT_EQ(stats->GathererCount(), 3);
  EXPECT_FALSE(stats->HasLevelUp());
}

struct WholeNumberCase {
  const char* name;
  float multiplier;
  int expected;
  friend void PrintTo(const WholeNumberCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface is used because BuildingStatsTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class WholeNumberStatTest : public BuildingStatsTest, public testing::WithParamInterface<WholeNumberCase> {};

// Truncation toward zero, and results beyond the int range clamp to it instead of being undefined.
TEST_P(WholeNumberStatTest, ConvertsLikeTheContract) {
  auto& base = assets.Make<BaseResourceGenerationBuildingSO>();
  // With a base amount of 1, the product equals the multiplier, so the case table lists directly
  // the float that is converted.
  base.resourceOnWaveEndAmount = 1;
  auto& upgrade = assets.Make<ResourceGenerationBuildingUpgradeSO>();
  upgrade.upgrades = {
      {ResourceGenerationBuildingStatType::ResourcesOnWaveEnd, OperatorType::Multiply, GetParam().multiplier}};
  auto& table = assets.Make<ResourceGenerationBuildingLevelUpgradesSO>();
  ResourceGenerationBuildingLevelUpgrade row;
  row.level = 1;
  row.statUpgrade = &upgrade;
  table.levelUpgrades.push_back(row);
  base.levelUpgrades = &table;
  auto stats = generationFactory.Create(nullptr, &base);
  stats->LevelUp();
  EXPECT_EQ(stats->ResourcesOnWaveEndAmount(), GetParam().expected);
  EXPECT_EQ(stats->SideUpgradesLevel(), 0);
}

// NaN needs a case of its own: it compares false with both ends of the range, so clamping alone
// does not settle it. It is defined to give 0.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberStatTest,
                         testing::Values(WholeNumberCase{"Fraction", 3.75f, 3}, WholeNumberCase{"BelowOne", 0.99f, 0},
                                         WholeNumberCase{"SmallNegative", -0.5f, 0},
                                         WholeNumberCase{"NegativeFraction", -2.5f, -2},
                                         WholeNumberCase{"HugeClamps", 1e30f, INT_MAX},
                                         WholeNumberCase{"HugeNegativeClamps", -1e30f, INT_MIN},
                                         WholeNumberCase{"Infinity", std::numeric_limits<float>::infinity(), INT_MAX},
                                         WholeNumberCase{"NaN", std::nanf(""), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildingStatsTest, ReplayStopsAtTheMaximumLevel) {
  auto stats = gatheringFactory.Create(
      nullptr, &GatheringBase(1, {{1, {GatheringBuildingStatType::GathererCount, OperatorType::Add, 1.0f}}}));
  LogCapture capture;
  // Only the one level in the table is replayed, with a single warning for the whole cut and not
  // one per level left out.
  stats->InitializeWithLevel(INT_MAX);
  EXPECT_EQ(stats->Level(), 1);
  EXPECT_EQ(stats->GathererCount(), 2);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(BuildingStatsTest, BuyingAndLevellingABuilding) {
  BaseGatheringBuildingStatsSO& base =
      GatheringBase(1, {{1, {GatheringBuildingStatType::GathererCount, OperatorType::Add, 1.0f}}});
  base.purchaseCost = assets.Price({{"stone", 2}});
  auto stats = gatheringFactory.Create(nullptr, &base);
  ResourceWallet wallet;
  wallet.AddItem("stone", 2);
  wallet.AddItem("wood", 1);
  EXPECT_TRUE(stats->TryPurchase(wallet));
  // Buying the building takes the 2 stone and leaves the level at 0. The first level is a separate
  // purchase, paid with the 1 wood.
  EXPECT_EQ(stats->Level(), 0);
  EXPECT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(stats->GathererCount(), 2);
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

// ---- stronghold ----

TEST(StrongholdStatsTest, LevelsArePaidAndAnnounced) {
  test::TestAssets assets;
  auto& table = assets.Make<StrongholdLevelUpgradesSO>();
  for (int level : {1, 2}) {
    StrongholdLevelUpgrade row;
    row.level = level;
    // Level 1 costs 10 gold and level 2 costs 20.
    row.resourcePrice = assets.Price({{"gold", 10 * level}});
    table.levelUpgrades.push_back(row);
  }
  auto& base = assets.Make<BaseStrongholdStats>();
  base.baseLevelUpgrades = &table;
  auto stats = StrongholdStatsFactory().Create(&base);
  std::vector<int> levels;
  // The handler receives the level just reached, so the list also shows that refused purchases
  // announce nothing.
  stats->onLevelUp.Add([&](int level) { levels.push_back(level); });

  ResourceWallet wallet;
  wallet.AddItem("gold", 25);
  EXPECT_EQ(stats->Level(), 0);
  EXPECT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_FALSE(stats->TryPurchaseLevelUp(wallet));  // 20 needed, 15 held
  // The 15 gold left after the first level become 20, exactly the price of the second, and the
  // wallet ends at 0.
  wallet.AddItem("gold", 5);
  EXPECT_TRUE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_FALSE(stats->HasLevelUp());
  // At the top the price is empty and so counts as affordable. CanAffordLevelUp alone does not
  // tell whether there is a level to buy; HasLevelUp does.
  EXPECT_TRUE(stats->CanAffordLevelUp(wallet));
  EXPECT_FALSE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(wallet.GetItemAmount("gold"), 0);
}

// A saved level may be any int; at the last one there is no next level to price rather than an overflow.
TEST(StrongholdStatsTest, ASavedLevelAtTheTopOfTheIntRangeHasNoNextLevel) {
  test::TestAssets assets;
  auto& table = assets.Make<StrongholdLevelUpgradesSO>();
  StrongholdLevelUpgrade row;
  row.level = 1;
  row.resourcePrice = assets.Price({{"gold", 10}});
  table.levelUpgrades.push_back(row);
  auto& base = assets.Make<BaseStrongholdStats>();
  base.baseLevelUpgrades = &table;
  auto stats = StrongholdStatsFactory().Create(&base);
  // Reading the record sets the level directly, without limiting it to the table's maximum of 1,
  // in contrast to the replay used by the other holders.
  RecordSerialization::FromJson(engine::Json::parse(R"({"currentLevel": 2147483647})"), *stats);
  ASSERT_EQ(stats->Level(), std::numeric_limits<int>::max());
  EXPECT_FALSE(stats->HasLevelUp());
  EXPECT_TRUE(stats->GetLevelUpCost().costs.empty());
  ResourceWallet wallet;
  // This would pay for the only row in the table, so the refusal is due to the missing next level
  // and not to a lack of gold.
  wallet.AddItem("gold", 10);
  EXPECT_FALSE(stats->TryPurchaseLevelUp(wallet));
  EXPECT_EQ(wallet.GetItemAmount("gold"), 10);
}

TEST(StrongholdStatsTest, SavedRecordHoldsOnlyTheLevelAndCopyRaisesNothing) {
  // No base asset is set, and the level rises all the same, because LevelUp does not depend on a
  // table.
  StrongholdStats live;
  live.LevelUp();
  live.LevelUp();
  const engine::Json json = RecordSerialization::ToJson(live);
  EXPECT_EQ(json, engine::Json::parse(R"({"currentLevel": 2})"));

  StrongholdStats read;
  RecordSerialization::FromJson(json, read);
  EXPECT_EQ(read.Level(), 2);
  // The base asset is not part of the record, so a holder that was only read back has none.
  EXPECT_FALSE(read.BaseStats());

  StrongholdStats target;
  int raised = 0;
  target.onLevelUp.Add([&](int) { ++raised; });
  // Copying sets the level without raising onLevelUp, so restoring a state is not mistaken for
  // levels gained in play.
  target.CopyStateFrom(read);
  EXPECT_EQ(target.Level(), 2);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace game
