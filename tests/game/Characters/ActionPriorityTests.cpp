/*
 * Checks which character action may start while another one runs, and what happens to the
 * callbacks given at the start. The table tests build a priority list by hand and ask the
 * controller about one request on top of one running action. The later tests load the shipped
 * priority settings and record callbacks in a list, so both their order and their number are
 * checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Characters/ActionPriorityConfig.h"
#include "game/Characters/ActionPriorityController.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

using AT = ActionType;

// One running action and one request under a given order; None as the running action means that
// nothing was started before.
struct PriorityCase {
  std::string name;
  std::vector<AT> order;
  AT running;
  AT requested;
  bool canStart;
};

void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class PriorityOrderTest : public testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityOrderTest, DecidesWhetherTheRequestMayStart) {
  const PriorityCase& c = GetParam();
  test::CharacterWorld w;
  auto& config = w.assets.Make<ActionPriorityConfig>();
  config.priorityOrder = c.order;
  auto* arbiter = w.world.CreateGameObject("Player")->AddComponent<ActionPriorityController>();
  arbiter->priorityConfig = &config;
  if (c.running != AT::None) {
    ASSERT_TRUE(arbiter->TryStartAction(c.running, nullptr));
  }
  // The question comes first because TryStartAction changes the running action; both must give the
  // same answer.
  EXPECT_EQ(arbiter->CanStartAction(c.requested), c.canStart);
  EXPECT_EQ(arbiter->TryStartAction(c.requested, nullptr), c.canStart);
  // A refused request must leave the running action in place.
  EXPECT_EQ(arbiter->CurrentActiveAction(), c.canStart ? c.requested : c.running);
}

// The front of the list ranks highest, so Attack interrupts Repair and Gather, and Repair
// interrupts Gather.
const std::vector<AT> kDefault{AT::Attack, AT::Repair, AT::Gather};

// In the last two rows Gather is missing from the list and still beats Attack in both directions:
// it may interrupt Attack, and Attack may not interrupt it. An action left out of the list is
// therefore not a weak one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityOrderTest,
    testing::Values(PriorityCase{"NothingRunning", kDefault, AT::None, AT::Gather, true},
                    PriorityCase{"AttackOverGather", kDefault, AT::Gather, AT::Attack, true},
                    PriorityCase{"RepairOverGather", kDefault, AT::Gather, AT::Repair, true},
                    PriorityCase{"RepairUnderAttack", kDefault, AT::Attack, AT::Repair, false},
                    PriorityCase{"GatherUnderAttack", kDefault, AT::Attack, AT::Gather, false},
                    PriorityCase{"SameActionAgain", kDefault, AT::Attack, AT::Attack, true},
                    PriorityCase{"OmittedGatherOutranksAttack", {AT::Attack, AT::Repair}, AT::Attack, AT::Gather, true},
                    PriorityCase{"ListedUnderOmitted", {AT::Attack, AT::Repair}, AT::Gather, AT::Attack, false}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST(ActionPriorityConfigTest, NoneOutranksNothingAndAnyActionOutranksNone) {
  ActionPriorityConfig config;
  EXPECT_TRUE(config.HasHigherPriority(AT::Gather, AT::None));
  EXPECT_FALSE(config.HasHigherPriority(AT::None, AT::Gather));
  EXPECT_FALSE(config.HasHigherPriority(AT::None, AT::None));
  // An action does not outrank itself, yet the table above lets a running action start again, so
  // that case does not rest on this comparison.
  EXPECT_FALSE(config.HasHigherPriority(AT::Attack, AT::Attack));
  EXPECT_EQ(config.GetPriority(AT::Repair), 1);
  // -1 is not a rank to compare with the others: None loses to Gather in the checks above.
  EXPECT_EQ(config.GetPriority(AT::None), -1);
}

class ArbiterTest : public testing::Test {
 protected:
  // The body runs after the members are initialised, so it can use the world and the asset
  // database declared below it.
  ArbiterTest() {
    arbiter = w.world.CreateGameObject("Player")->AddComponent<ActionPriorityController>();
    arbiter->priorityConfig = &shipped.Load<ActionPriorityConfig>("settings/action_priority");
  }
  test::CharacterWorld w;
  engine::AssetDatabase shipped{REDOUBT_ASSETS_DIR, game::GameContent()};
  ActionPriorityController* arbiter = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ArbiterTest, AHigherActionStopsTheRunningOneThroughItsCallback) {
  ASSERT_TRUE(arbiter->TryStartAction(AT::Gather, [&] {
    calls.push_back("gather stopped");
    // The callback calls back into the controller in the middle of Attack's start; Attack must
    // still be the running action afterwards.
    arbiter->StopAction(AT::Gather);
  }));
  ASSERT_TRUE(arbiter->TryStartAction(AT::Attack, [&] { calls.push_back("attack stopped"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"gather stopped"}));
  EXPECT_EQ(arbiter->CurrentActiveAction(), AT::Attack);
}

// A restart replaces the callback: the second start runs "first" and keeps "second", and the third
// start, which brings none, runs "second". Each one runs exactly once.
TEST_F(ArbiterTest, StartingTheRunningActionAgainRunsItsOldCallbackAndKeepsTheNewOne) {
  ASSERT_TRUE(arbiter->TryStartAction(AT::Attack, [&] { calls.push_back("first"); }));
  ASSERT_TRUE(arbiter->TryStartAction(AT::Attack, [&] { calls.push_back("second"); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  ASSERT_TRUE(arbiter->TryStartAction(AT::Attack, nullptr));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// Stopping Repair has no effect while Attack runs. Stopping Attack clears it without running its
// callback, and the later start of Gather must not run the leftover one either.
TEST_F(ArbiterTest, OnlyTheRunningActionCanBeStoppedAndItsCallbackIsDropped) {
  ASSERT_TRUE(arbiter->TryStartAction(AT::Attack, [&] { calls.push_back("attack stopped"); }));
  arbiter->StopAction(AT::Repair);
  EXPECT_EQ(arbiter->CurrentActiveAction(), AT::Attack);
  arbiter->StopAction(AT::Attack);
  EXPECT_EQ(arbiter->CurrentActiveAction(), AT::None);
  ASSERT_TRUE(arbiter->TryStartAction(AT::Gather, nullptr));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
