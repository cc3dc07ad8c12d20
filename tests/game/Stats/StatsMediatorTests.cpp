/*
 * Checks how StatsMediator answers a query from the modifiers it holds, and how modifiers enter
 * and leave it. A query starts from a base value; modifiers of the same stat type change it,
 * additions first and multiplications after, and the mediator keeps a cache entry per type that a
 * change of that type drops. Modifiers are shared pointers made by StatModifierFactory and can sit
 * in several mediators; their onDispose event is what takes them out again. Reset and Update are
 * the two other ways out, and they treat the removal mark differently.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StatsMediator.h"

namespace game {
namespace {

// Asks the mediator for one stat and returns the outcome. The query goes in by reference and is
// changed in place: its value starts as the base and holds the result after PerformQuery.
float Ask(StatsMediator<>& mediator, StatType type, float base) {
  Query<> query(type, base);
  mediator.PerformQuery(nullptr, query);
  return query.value;
}

// Plain description of one modifier; the test body turns it into a real one through the factory,
// so the case table holds no shared objects.
struct Entry {
  OperatorType op;
  StatType type;
  float amount;
};

struct QueryCase {
  // Becomes the last part of the test's name, so it must be unique in the table and use only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  float base;
  std::vector<Entry> modifiers;
  float expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }
};

class StatsMediatorQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(StatsMediatorQueryTest, AdditionsFirstThenMultiplications) {
  const QueryCase& c = GetParam();
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  // Modifiers are added in table order, which is deliberately not the order in which they must
  // take effect.
  for (const Entry& e : c.modifiers) mediator.AddModifier(factory.Create(e.op, e.type, e.amount));
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, c.base), c.expected);
}

// MixedOrder tells the two orders apart: (10 + 5 - 3) * 2 * 1.5 = 36, while applying the entries
// as listed would give 34.5. MultiplyByZero gives (10 + 50) * 0 = 0, which would be 50 if the
// addition came last. NoClamping shows that a result may go below zero: 1 - 4.5 = -3.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatsMediatorQueryTest,
    testing::Values(
        QueryCase{"NoModifiers", 12.5f, {}, 12.5f},
        QueryCase{"MixedOrder",
                  10.0f,
                  {{OperatorType::Multiply, StatType::Damage, 2.0f},
                   {OperatorType::Add, StatType::Damage, 5.0f},
                   {OperatorType::Multiply, StatType::Damage, 1.5f},
                   {OperatorType::Add, StatType::Damage, -3.0f}},
                  36.0f},
        QueryCase{"MultiplyByZero",
                  10.0f,
                  {{OperatorType::Add, StatType::Damage, 50.0f}, {OperatorType::Multiply, StatType::Damage, 0.0f}},
                  0.0f},
        QueryCase{"OtherTypesIgnored",
                  10.0f,
                  {{OperatorType::Add, StatType::Health, 5.0f}, {OperatorType::Multiply, StatType::Area, 3.0f}},
                  10.0f},
        QueryCase{"NoClamping", 1.0f, {{OperatorType::Add, StatType::Damage, -4.5f}}, -3.5f}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST(StatsMediatorTest, CacheEntryFollowsChangesOfItsTypeOnly) {
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 10.0f), 10.0f);
  EXPECT_TRUE(mediator.HasCacheEntry(StatType::Damage));

  // A Health modifier cannot change a Damage answer, so the Damage entry has to survive.
  mediator.AddModifier(factory.Create(OperatorType::Add, StatType::Health, 1.0f));
  EXPECT_TRUE(mediator.HasCacheEntry(StatType::Damage));

  // Here the entry must go, or the next query could return the outdated 10 instead of 12.
  mediator.AddModifier(factory.Create(OperatorType::Add, StatType::Damage, 2.0f));
  EXPECT_FALSE(mediator.HasCacheEntry(StatType::Damage));
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 10.0f), 12.0f);
}

TEST(StatsMediatorTest, DisposeRemovesTheModifierOnceAndForAll) {
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  auto keep = factory.Create(OperatorType::Add, StatType::Damage, 1.0f);
  auto gone = factory.Create(OperatorType::Add, StatType::Damage, 5.0f);
  mediator.AddModifier(keep);
  mediator.AddModifier(gone);
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 0.0f), 6.0f);
  gone->Dispose();
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 0.0f), 1.0f);
  // Shared pointers compare by address, so this checks that the very object keep is left, not
  // merely an equal one.
  EXPECT_EQ(mediator.modifiers(), (std::vector<StatsMediator<>::ModifierPtr>{keep}));
  // A second Dispose must change nothing: the list keeps its one modifier and the sum stays 1.
  gone->Dispose();
  EXPECT_EQ(mediator.modifiers().size(), 1u);
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 0.0f), 1.0f);
}

// The list allows duplicates, and each entry counts: 1 * 2 * 2 = 4 in the first mediator, 1 * 2 =
// 2 in the second. Dispose acts on the modifier, not on one entry, so it clears every entry in
// both mediators and their answers fall back to the base.
TEST(StatsMediatorTest, AddedTwiceCountsTwiceAndOneDisposeRemovesBoth) {
  StatModifierFactory<> factory;
  StatsMediator<> first;
  StatsMediator<> second;
  auto modifier = factory.Create(OperatorType::Multiply, StatType::Area, 2.0f);
  first.AddModifier(modifier);
  first.AddModifier(modifier);
  second.AddModifier(modifier);
  EXPECT_FLOAT_EQ(Ask(first, StatType::Area, 1.0f), 4.0f);
  EXPECT_FLOAT_EQ(Ask(second, StatType::Area, 1.0f), 2.0f);
  modifier->Dispose();
  EXPECT_TRUE(first.modifiers().empty());
  EXPECT_TRUE(second.modifiers().empty());
  EXPECT_FLOAT_EQ(Ask(first, StatType::Area, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Ask(second, StatType::Area, 1.0f), 1.0f);
}

TEST(StatsMediatorTest, DisposingTheOnlyHolderOfAModifierIsSafe) {
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  mediator.AddModifier(factory.Create(OperatorType::Add, StatType::Damage, 1.0f));
  // A raw pointer, so that the test does not become a second owner and keep the modifier alive by
  // itself.
  StatModifier<>* raw = mediator.modifiers().front().get();
  int disposeCalls = 0;
  raw->onDispose.Add([&](StatModifier<>&) { ++disposeCalls; });  // runs after the mediator dropped it
  // The mediator's handler gives up its reference while the event is still running, yet the
  // handler added above must still be called. The pointer is not used after this line, since the
  // modifier may be gone.
  raw->Dispose();
  EXPECT_EQ(disposeCalls, 1);
  EXPECT_TRUE(mediator.modifiers().empty());
}

// A holder initialised again gets a fresh mediator; modifiers of the old one must not reach it once gone.
TEST(StatsMediatorTest, ModifierOutlivingItsMediatorDisposesSafely) {
  StatModifierFactory<> factory;
  auto modifier = factory.Create(OperatorType::Add, StatType::Damage, 1.0f);
  auto replaced = std::make_unique<StatsMediator<>>();
  replaced->AddModifier(modifier);
  // Destroys the mediator while the modifier, and the handlers it subscribed, live on.
  replaced.reset();
  StatsMediator<> fresh;
  EXPECT_FLOAT_EQ(Ask(fresh, StatType::Damage, 3.0f), 3.0f);
  // Runs the handlers left by the destroyed mediator, which must notice that it is gone and do
  // nothing. Dispose does not unsubscribe them, hence the count of 3 below.
  EXPECT_NO_THROW(modifier->Dispose());
  EXPECT_TRUE(fresh.HasCacheEntry(StatType::Damage));
  EXPECT_EQ(modifier->onDispose.Count(), 3);  // the no-op handler and the dead mediator's pair
}

// Reset empties the list and marks each modifier for removal, but does not raise onDispose. The
// health answer goes from (100 + 20) * 2 = 240 back to the plain 100.
TEST(StatsMediatorTest, ResetDropsEverythingWithoutDisposing) {
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  auto a = factory.Create(OperatorType::Add, StatType::Health, 20.0f);
  auto b = factory.Create(OperatorType::Multiply, StatType::Health, 2.0f);
  mediator.AddModifier(a);
  mediator.AddModifier(b);
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Health, 100.0f), 240.0f);
  int disposals = 0;
  a->onDispose.Add([&](StatModifier<>&) { ++disposals; });
  mediator.Reset();
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Health, 100.0f), 100.0f);
  EXPECT_TRUE(a->MarkedForRemoval());
  EXPECT_TRUE(b->MarkedForRemoval());
  EXPECT_EQ(disposals, 0);
  EXPECT_TRUE(mediator.modifiers().empty());

  // Adding again clears the mark.
  mediator.AddModifier(a);
  // If the mark stayed, the next Update would throw the modifier out again. Only a was added back,
  // so the answer is 100 + 20 without the doubling from b.
  EXPECT_FALSE(a->MarkedForRemoval());
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Health, 100.0f), 120.0f);
}

// The amounts 1, 2 and 4 give a different sum for every subset, so each total shows exactly which
// modifiers are still counted.
TEST(StatsMediatorTest, UpdateDisposesMarkedModifiers) {
  StatModifierFactory<> factory;
  StatsMediator<> mediator;
  auto a = factory.Create(OperatorType::Add, StatType::Damage, 1.0f);
  auto b = factory.Create(OperatorType::Add, StatType::Damage, 2.0f);
  auto c = factory.Create(OperatorType::Add, StatType::Damage, 4.0f);
  mediator.AddModifier(a);
  mediator.AddModifier(b);
  mediator.AddModifier(c);
  mediator.Update(0.016f);
  EXPECT_EQ(mediator.modifiers().size(), 3u);

  // The first and the last entry are marked, so Update has to remove from both ends of a list that
  // shrinks as it works, without skipping one.
  a->SetMarkedForRemoval(true);
  c->SetMarkedForRemoval(true);
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 0.0f), 7.0f);  // marked ones still count until removed
  mediator.Update(0.016f);
  EXPECT_EQ(mediator.modifiers(), (std::vector<StatsMediator<>::ModifierPtr>{b}));
  EXPECT_FLOAT_EQ(Ask(mediator, StatType::Damage, 0.0f), 2.0f);
}

TEST(StatsMediatorTest, FactoryMakesTheRequestedOperation) {
  StatModifierFactory<> factory;
  auto modifier = factory.Create(OperatorType::Multiply, StatType::Health, 1.25f);
  EXPECT_EQ(modifier->StatType(), StatType::Health);
  // The pointer form of dynamic_cast gives null on a mismatch, so a wrong strategy shows up as a
  // failed check, not as an exception.
  EXPECT_NE(dynamic_cast<const MultiplyOperation*>(modifier->OperationStrategy()), nullptr);
  Query<> health(StatType::Health, 8.0f);
  // Handle applies the operation only if the query's type matches: 8 * 1.25 = 10 for Health, while
  // the Damage query below keeps its 8.
  modifier->Handle(nullptr, health);
  EXPECT_FLOAT_EQ(health.value, 10.0f);
  Query<> damage(StatType::Damage, 8.0f);
  modifier->Handle(nullptr, damage);
  EXPECT_FLOAT_EQ(damage.value, 8.0f);
  EXPECT_FALSE(modifier->MarkedForRemoval());
  // A new modifier already has one handler; adding it to a mediator brings two more.
  EXPECT_EQ(modifier->onDispose.Count(), 1);
}

TEST(StatsMediatorTest, FactoryRejectsUnknownOperators) {
  StatModifierFactory<> factory;
  try {
    // The cast makes a value that is no known operator. The factory must throw and report both the
    // parameter name and the number it received.
    factory.Create(static_cast<OperatorType>(2), StatType::Damage, 1.0f);
    FAIL() << "no exception";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.paramName(), "operatorType");
    EXPECT_EQ(e.actualValue(), 2);
  }
  StatModifierFactory<GatheringBuildingStatType> generic;
  EXPECT_THROW(generic.Create(static_cast<OperatorType>(-1), GatheringBuildingStatType::GathererCount, 1.0f),
               ArgumentOutOfRangeException);
}

// Runs the same rules with another enum as the template argument: (2 + 0.5) * 1.5 = 3.75, although
// the multiplication was added first. The modifier for ResourcesOnWaveEnd must not touch a
// GathererCount query.
TEST(StatsMediatorTest, GenericTwinBehavesTheSame) {
  StatModifierFactory<GatheringBuildingStatType> factory;
  StatsMediator<GatheringBuildingStatType> mediator;
  mediator.AddModifier(factory.Create(OperatorType::Multiply, GatheringBuildingStatType::GathererCount, 1.5f));
  mediator.AddModifier(factory.Create(OperatorType::Add, GatheringBuildingStatType::GathererCount, 0.5f));
  mediator.AddModifier(factory.Create(OperatorType::Add, GatheringBuildingStatType::ResourcesOnWaveEnd, 9.0f));
  Query<GatheringBuildingStatType> query(GatheringBuildingStatType::GathererCount, 2.0f);
  mediator.PerformQuery(nullptr, query);
  EXPECT_FLOAT_EQ(query.value, 3.75f);
}

}  // namespace
}  // namespace game
