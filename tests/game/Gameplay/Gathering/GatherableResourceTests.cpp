/*
 * Checks how a gatherable node spends and regains charges, pays its gatherer, shows its state and
 * hands out working spots, and how a resource group follows the highlight channel. The fixture
 * builds a small world with a container, and Node() creates the tree through it and steps one
 * frame, so a test starts with a running node. Payouts are triggered by calling
 * OnGatheringComplete directly, and recharging is driven by stepping the world. The recording
 * gatherer keeps what was credited, while two counters in the fixture follow the node's events.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/GameModule.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "tests/game/Gameplay/Gathering/RecordingGatherer.h"

namespace game {
namespace {

using engine::Vector3;

using test::RecordingGatherer;

// A level with the gathering registry and the highlight channel, and the fixture tree: three charges of 2 wood,
// one back every 2 s, two spots, looks at 0.33, 0.66 and 1.0 (authored out of order).
class GatherableResourceTest : public testing::Test {
 protected:
  // The manager and the channel are registered before Build, so objects created or injected
  // through the resolver share the same two instances that the tests inspect.
  GatherableResourceTest() {
    world.CreateScene("Level");
    engine::GameObject* level = world.CreateGameObject("Level");
    manager = level->AddComponent<GatheringManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*manager);
    builder.RegisterInstance(channel);
    resolver = builder.Build();
    gatherer = world.CreateGameObject("Gatherer")->AddComponent<RecordingGatherer>();
  }

  // The tree, started: `stats` replaces the fixture's before its first frame.
  GatherableResource& Node(const char* stats = nullptr) {
    // Instantiating through the resolver gives the node its dependencies; a tree made directly by
    // the world would not go through the container.
    engine::GameObject& tree = resolver->Instantiate(database.Load<engine::Template>("templates/tree"), Vector3(0.0f),
                                                     engine::Quat::identity());
    auto* node = tree.GetComponent<GatherableResource>();
    if (stats != nullptr) node->stats = &database.Load<BaseGatherableStatsSO>(std::string("stats/") + stats);
    Step(1);
    // Subscribed after the first frame, so events from the node's own start are not counted. The
    // counters belong to the fixture, so a second Node() in one test would add to the same totals.
    node->OnGathered().Add(this, [this] { ++gathered; });
    node->OnChargeGained().Add(this, [this] { ++chargesGained; });
    return *node;
  }

  // Joins the names of all active looks. Comparing with "Full" therefore also proves that the
  // others are hidden; two visible looks would read "FullHalf". The three children must exist, as
  // the result of Find is dereferenced unchecked.
  static std::string Shown(GatherableResource& node) {
    std::string shown;
    for (const char* name : {"Full", "Half", "Stump"})
      if (node.transform().Find(name)->gameObject().activeSelf()) shown += name;
    return shown;
  }

  // At the default 0.1 s a recharge of 2 s takes 20 frames. Tests step 19 and then 2, so that
  // rounding in the summed time cannot move the change across a check.
  void Step(int frames, float dt = 0.1f) { world.StepFrames(frames, dt); }

  engine::AssetDatabase database{std::string(REDOUBT_FIXTURES_DIR) + "/game/gathering", game::GameContent()};
  engine::EngineWorld world;
  HighlightGatherableResourcesChannel channel;
  GatheringManager* manager = nullptr;
  RecordingGatherer* gatherer = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
  int gathered = 0;
  int chargesGained = 0;
};

TEST_F(GatherableResourceTest, ANodeStartsFullAndIsInTheRegistryUntilDestroyed) {
  GatherableResource& node = Node();
  EXPECT_EQ(node.CurrentCharges(), 3);
  EXPECT_EQ(node.text->text(), "3");
  EXPECT_EQ(Shown(node), "Full");
  EXPECT_FALSE(node.IsRefreshing());
  ASSERT_EQ(manager->GetGatheringNodes().size(), 1u);
  EXPECT_EQ(manager->GetGatheringNodes()[0], &node);

  // One payout starts a recharge, so the node is destroyed in the middle of a wait.
  node.OnGatheringComplete(*gatherer);
  ASSERT_TRUE(node.IsRefreshing());
  world.Destroy(&node.gameObject());
  // 3 s is longer than the 2 s recharge, so a wait that outlived the node would have raised the
  // event by now. The node itself must not be touched after this step.
  Step(30);
  EXPECT_TRUE(manager->GetGatheringNodes().empty());
  EXPECT_EQ(chargesGained, 0) << "the recharge ends with its node";
}

TEST_F(GatherableResourceTest, PayoutsSpendChargesUntilEmptyThenOneReturnsPerRechargeDuration) {
  GatherableResource& node = Node();
  // Four payouts against three charges, to reach the case of an empty node as well.
  for (int payout = 0; payout < 4; ++payout) node.OnGatheringComplete(*gatherer);
  EXPECT_EQ(gatherer->credited, (std::vector<std::pair<std::string, int>>{{"wood", 2}, {"wood", 2}, {"wood", 2}}))
      << "the fourth payout of an empty node is ignored";
  EXPECT_EQ(gathered, 3);
  EXPECT_TRUE(node.gatherEffect->isPlaying());
  EXPECT_FALSE(node.CanGather());
  EXPECT_EQ(node.text->text(), "0");
  EXPECT_EQ(Shown(node), "Stump") << "a ratio of 0 shows the lowest look";
  EXPECT_TRUE(node.IsRefreshing());

  // The wait began with the first payout and is not restarted by the later ones.
  Step(19);
  EXPECT_EQ(node.CurrentCharges(), 0);
  Step(2);
  EXPECT_EQ(node.CurrentCharges(), 1);
  EXPECT_EQ(chargesGained, 1);
  EXPECT_TRUE(node.CanGather());
  EXPECT_EQ(Shown(node), "Half") << "a ratio of 1/3 is above the 0.33 threshold";
  // The total is now 4.1 s, just past the second recharge at 4 s; the next 20 frames pass the
  // third at 6 s in the same way.
  Step(20);
  EXPECT_EQ(node.CurrentCharges(), 2);
  EXPECT_EQ(Shown(node), "Full") << "a ratio of 2/3 is above the 0.66 threshold";
  Step(20);
  EXPECT_EQ(node.CurrentCharges(), 3);
  EXPECT_EQ(chargesGained, 3);
  EXPECT_FALSE(node.IsRefreshing());
  Step(30);
  EXPECT_EQ(node.CurrentCharges(), 3) << "a full node stays full";
  EXPECT_EQ(chargesGained, 3);
}

TEST_F(GatherableResourceTest, RechargingAllChargesRefillsInOneStep) {
  GatherableResource& node = Node("three_charges_all");
  for (int payout = 0; payout < 3; ++payout) node.OnGatheringComplete(*gatherer);
  ASSERT_EQ(node.CurrentCharges(), 0);
  Step(19);
  EXPECT_EQ(node.CurrentCharges(), 0);
  Step(2);
  EXPECT_EQ(node.CurrentCharges(), 3);
  // One event covers the whole refill from 0 to 3; listeners cannot take it as one charge per
  // event.
  EXPECT_EQ(chargesGained, 1);
  EXPECT_EQ(node.text->text(), "3");
  EXPECT_FALSE(node.IsRefreshing());
}

// A routine stops with its object; the node must not read as still recharging once it is back.
TEST_F(GatherableResourceTest, ANodeDeactivatedMidRechargeRechargesAgainAfterItsNextPayout) {
  GatherableResource& node = Node();
  node.OnGatheringComplete(*gatherer);
  node.gameObject().SetActive(false);
  EXPECT_FALSE(node.IsRefreshing());
  node.gameObject().SetActive(true);
  // Spends the second charge and has to start a new wait. If the node still believed it was
  // recharging, none would start and the count would stay at 1.
  node.OnGatheringComplete(*gatherer);
  ASSERT_EQ(node.CurrentCharges(), 1);
  // 4.1 s cover two recharges of 2 s, which bring the count from 1 back to 3.
  Step(41);
  EXPECT_EQ(node.CurrentCharges(), 3);
}

// Kept as designed: the counter of an unlimited node sits at -1, dips with each payout and climbs back.
TEST_F(GatherableResourceTest, AnUnlimitedNodeAlwaysPaysWhileItsCounterDipsAndRecovers) {
  GatherableResource& node = Node("unlimited");
  EXPECT_TRUE(node.HasInfiniteCharges());
  EXPECT_EQ(node.CurrentCharges(), -1);
  EXPECT_EQ(node.text->text(), "-1");
  EXPECT_FALSE(node.IsRefreshing());

  // Each payout lowers the counter by one, from -1 to -4, and credits one unit; a counter below
  // zero does not block the next payout.
  for (int payout = 0; payout < 3; ++payout) node.OnGatheringComplete(*gatherer);
  EXPECT_EQ(gatherer->Total(), 3);
  EXPECT_TRUE(node.CanGather());
  // The ratio is held at 1 for an unlimited node, whatever the counter says, and so the full look
  // stays.
  EXPECT_FLOAT_EQ(node.CurrentChargesPercentage(), 1.0f);
  EXPECT_EQ(Shown(node), "Full");
  EXPECT_EQ(node.text->text(), "-4");
  EXPECT_TRUE(node.IsRefreshing());

  // 2.1 s bring back one charge, -4 to -3. Another 4 s bring two more, and recharging stops at -1,
  // the value an unlimited node rests at.
  Step(21);
  EXPECT_EQ(node.CurrentCharges(), -3);
  EXPECT_EQ(chargesGained, 1);
  Step(40);
  EXPECT_EQ(node.CurrentCharges(), -1);
  EXPECT_FALSE(node.IsRefreshing());
}

TEST_F(GatherableResourceTest, WithAFlyingResourceThePayoutArrivesByFlight) {
  GatherableResource& node = Node();
  // Setting this after the node has started is early enough, as it takes effect at the payout.
  node.flyingResourcePrefab =
      engine::TemplateRef<FlyingResource>(&database.Load<engine::Template>("templates/flying_wood"));
  gatherer->transform().SetPosition({3, 0, 0});
  node.OnGatheringComplete(*gatherer);
  EXPECT_TRUE(gatherer->credited.empty()) << "nothing is credited before the flight lands";
  // The charge is spent and the gathered event raised at once; only the credit waits for the
  // landing.
  EXPECT_EQ(node.CurrentCharges(), 2);
  EXPECT_EQ(gathered, 1);
  // 1.2 s in short frames: enough for the flight to land, and less than the 2 s recharge.
  Step(60, 0.02f);
  EXPECT_EQ(gatherer->credited, (std::vector<std::pair<std::string, int>>{{"wood", 2}}));
}

TEST_F(GatherableResourceTest, SpotsAreHandedOutInOrderAndFreedOnlyByTheirHolder) {
  GatherableResource& node = Node();
  auto* other = world.CreateGameObject("Other")->AddComponent<RecordingGatherer>();
  GatheringSpot* spot = nullptr;
  // Finding a spot does not reserve it. The caller has to call Reserve, or the next search returns
  // the same spot again.
  ASSERT_TRUE(node.TryGetAvailableGatheringSpot(spot));
  EXPECT_EQ(spot->gameObject().name(), "SpotA");
  spot->Reserve(*gatherer);

  GatheringSpot* second = nullptr;
  ASSERT_TRUE(node.TryGetAvailableGatheringSpot(second));
  EXPECT_EQ(second->gameObject().name(), "SpotB");
  second->Reserve(*other);
  // Starts as a valid pointer on purpose, so the check for null proves that a failed search clears
  // the out parameter.
  GatheringSpot* none = spot;
  EXPECT_FALSE(node.TryGetAvailableGatheringSpot(none));
  EXPECT_EQ(none, nullptr);

  spot->Unreserve(*other);
  EXPECT_TRUE(spot->IsReserved()) << "only the holder frees it";
  spot->Unreserve(*gatherer);
  EXPECT_FALSE(spot->IsReserved());
  spot->Reserve(*gatherer);
  spot->Unreserve();
  EXPECT_FALSE(spot->IsReserved()) << "the unconditional release always frees it";

  // The holder goes away without releasing its spot. If the reservation outlived it, the spot
  // would be blocked for good.
  world.Destroy(&other->gameObject());
  Step(1);
  EXPECT_FALSE(second->IsReserved()) << "a destroyed worker holds nothing";
  EXPECT_EQ(node.GatheringSpots().size(), 2u);
}

TEST_F(GatherableResourceTest, GatherersInReachAreAddedAndTheFirstOccurrenceRemoved) {
  GatherableResource& node = Node();
  // The list does not filter duplicates: two adds and one removal leave one entry, so each add
  // needs its own removal.
  node.AddGatherer(*gatherer);
  node.AddGatherer(*gatherer);
  node.RemoveGatherer(*gatherer);
  EXPECT_EQ(node.CurrentGatherers().size(), 1u);
  node.UpdateGatheringProgress(0.5f);
  EXPECT_EQ(node.CurrentCharges(), 3) << "progress reports change nothing";
}

TEST_F(GatherableResourceTest, AGroupShowsItsHighlightWhileTheChannelAsksAndOnlyWhileEnabled) {
  GatherableResource& node = Node();
  engine::GameObject* groupObject = world.CreateGameObject("Group");
  // The group stays inactive until it has been injected, because it listens to the channel while
  // enabled and needs the channel by then.
  groupObject->SetActive(false);
  auto* group = groupObject->AddComponent<GatherableResourceGroup>();
  engine::GameObject* highlight = world.CreateGameObject("Highlight");
  highlight->SetActive(false);
  group->highlight = highlight;
  group->resourceList.emplace_back(&node);
  // Has no highlight set and listens on the same channel, so each event raised below also passes
  // through a group with nothing to show.
  auto* bare = groupObject->AddComponent<GatherableResourceGroup>();
  resolver->InjectGameObject(*groupObject);
  groupObject->SetActive(true);

  channel.RaiseEvent({true});
  EXPECT_TRUE(highlight->activeSelf());
  channel.RaiseEvent({false});
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_EQ(bare->ResourceList().size(), 0u) << "a group without a highlight ignores the event";
  EXPECT_EQ(group->ResourceList().front().Get(), &node);

  groupObject->SetActive(false);
  channel.RaiseEvent({true});
  EXPECT_FALSE(highlight->activeSelf()) << "a disabled group no longer listens";
  // An empty subscriber list shows that both groups on the object, including the one without a
  // highlight, have unsubscribed.
  EXPECT_TRUE(channel.onEventRaised.Empty());
}

}  // namespace
}  // namespace game
