/*
 * Checks what completes each kind of tutorial action, what it ignores, and that it lets go of the
 * events it listened to. OneAction makes the action under test the only one of a tutorial; the
 * test sets the action's fields, calls Start, and then drives the level with frames, resource
 * gains or raised events. Fields must be set before Start, because some actions do their work and
 * complete inside it. Where an action has nothing to wait for, the tests expect it to complete at
 * once, so that it cannot block the tutorial.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Tutorials/AddResourcesAction.h"
#include "game/Tutorials/DetectPlayerMovementAction.h"
#include "game/Tutorials/PauseWaveSpawningAction.h"
#include "game/Tutorials/TimerAction.h"
#include "game/Tutorials/ToggleTutorialObjectsAction.h"
#include "game/Tutorials/WaitForGatheringAction.h"
#include "game/Tutorials/WaitForResourceGainAction.h"
#include "game/Tutorials/WaitForUpgradePurchaseAction.h"
#include "game/Tutorials/WaveEndedAction.h"
#include "tests/game/Tutorials/TutorialTestSupport.h"

namespace game {
namespace {

using test::TutorialLevel;

// A zone with fixed answers whose purchase does nothing, so a test can raise OnPurchase itself
// without wave, price or wallet playing a part.
class FakeZone : public UpgradeZone {
 public:
  bool CanAffordLevelUp() const override { return true; }
  bool HasPurchasesRemaining() const override { return true; }
  ResourcePrice GetLevelUpCost() const override { return {}; }
  template <class V>
  void Reflect(V&) {}

 protected:
  void HandlePurchase() override {}
};

// One action of type T as the only one of the tutorial, started with the tutorial.
template <class T>
class OneAction {
 public:
  // The step and the action exist from construction on, which is what lets a test set fields
  // through action before it calls Start.
  explicit OneAction(TutorialLevel& level) : level(level), action(level.AddAction<T>(level.AddStep())) {}
  T& Start() {
    level.Start();
    EXPECT_TRUE(level.manager->TryStartTutorial());
    // The handler is added after the tutorial has started, so a completion inside TryStartTutorial
    // is not counted. For actions that finish at once, completions stays 0 and Completed() is the
    // check to use.
    completions = 0;
    // The handler captures this, so a OneAction must not be copied or moved after Start.
    action.onActionCompleted.Add(this, [this](BaseTutorialAction&) { ++completions; });
    return action;
  }
  bool Completed() const { return action.State() == TutorialActionState::Completed; }

  TutorialLevel& level;
  T& action;
  int completions = 0;
};

// The position is set before SetPlayer hands the player to the level, so an action that is already
// waiting first sees the player where it was placed and does not take the placing for movement.
PlayerController& SpawnPlayer(TutorialLevel& level, const engine::Vector3& at) {
  engine::GameObject* object = level.world.CreateGameObject("Player");
  object->transform().SetPosition(at);
  auto* player = object->AddComponent<PlayerController>();
  level.entities->SetPlayer(player);
  return *player;
}

// Single movement counts the whole way from where the player stood when the wait began.
struct MoveCase {
  std::string name;
  std::vector<float> steps;  // x offsets from the start, one a frame
  bool completes;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SingleMovementTest : public testing::TestWithParam<MoveCase> {};

TEST_P(SingleMovementTest, CompletesOnceTheDisplacementReachesTheThreshold) {
  TutorialLevel level;
  OneAction<DetectPlayerMovementAction> move(level);
  // The start lies away from the origin on purpose: measured from the origin, the player would
  // already be 3 units off and the wait would be over on the first look.
  PlayerController& player = SpawnPlayer(level, engine::Vector3(0.0f, 0.0f, 3.0f));
  move.Start();
  for (float x : GetParam().steps) {
    // One position for each frame, since the action compares positions as frames run; two moves
    // within one frame would be seen as one.
    player.transform().SetPosition(engine::Vector3(x, 0.0f, 3.0f));
    level.Frames(1);
  }
  EXPECT_EQ(move.Completed(), GetParam().completes);
}

// The cases lie on both sides of the threshold: 0.09 is short of it and 0.1 reaches it. In
// InSmallSteps no single frame moves more than about 0.03, yet the fourth stands 0.12 from the
// start and completes, which a frame by frame comparison would miss.
INSTANTIATE_TEST_SUITE_P(Cases, SingleMovementTest,
                         testing::Values(MoveCase{"StopsShort", {0.05f, 0.09f, 0.09f}, false},
                                         MoveCase{"ReachesIt", {0.05f, 0.1f}, true},
                                         MoveCase{"InSmallSteps", {0.03f, 0.06f, 0.09f, 0.12f}, true}),
                         [](const auto& info) { return info.param.name; });

// The tutorial may start before the player spawns: the wait starts where the player first stands.
TEST(TutorialActionTest, MovementIsWaitedForFromWhereAPlayerSpawnedLaterFirstStands) {
  TutorialLevel level;
  OneAction<DetectPlayerMovementAction> move(level);
  move.Start();
  // Frames without a player must pass without completing the action and without setting a starting
  // point.
  level.Frames(2);
  PlayerController& player = SpawnPlayer(level, engine::Vector3(5.0f, 0.0f, 5.0f));
  level.Frames(2);
  // Standing at (5, 0, 5) is not movement, however far that is from the origin.
  EXPECT_FALSE(move.Completed());
  // A move of 0.2 along z, to show that x is not the only axis that counts.
  player.transform().SetPosition(engine::Vector3(5.0f, 0.0f, 5.2f));
  level.Frames(1);
  EXPECT_TRUE(move.Completed());
}

// Continuous movement adds up only the frames that moved at least the threshold, at 60 frames a second.
TEST(TutorialActionTest, ContinuousMovementNeedsTheRequiredTimeOfFramesAboveTheThreshold) {
  TutorialLevel level;
  OneAction<DetectPlayerMovementAction> move(level);
  move.action.detectContinuousMovement = true;
  PlayerController& player = SpawnPlayer(level, engine::Vector3(0.0f));
  move.Start();
  float x = 0.0f;
  // x lives outside the lambda, so each call walks on from where the last one stopped.
  auto walk = [&](int frames, float perFrame) {
    for (int i = 0; i < frames; ++i) {
      x += perFrame;
      player.transform().SetPosition(engine::Vector3(x, 0.0f, 0.0f));
      level.Frames(1);
    }
  };
  // 150 frames are 2.5 seconds and 6 units of way, but 0.04 a frame is below the threshold, so
  // none of it counts.
  walk(150, 0.04f);
  EXPECT_FALSE(move.Completed()) << "too slow";
  // 100 fast frames make about 1.67 seconds, which is not yet enough. The 25 that follow the
  // standstill bring the sum to 125 frames, about 2.08 seconds, and that completes it; had the 30
  // still frames reset the sum, 25 would fall far short.
  walk(100, 0.06f);
  EXPECT_FALSE(move.Completed());
  walk(30, 0.0f);
  walk(25, 0.06f);
  EXPECT_TRUE(move.Completed()) << "still frames neither add nor reset";
}

TEST(TutorialActionTest, ATimerOfZeroCompletesOnItsFirstUpdate) {
  TutorialLevel level;
  OneAction<TimerAction> timer(level);
  timer.action.duration = 0.0f;
  timer.Start();
  // Even a duration of 0 does not complete inside Start; the timer is only looked at when a frame
  // runs.
  EXPECT_FALSE(timer.Completed());
  level.Frames(1);
  EXPECT_TRUE(timer.Completed());
}

struct GainCase {
  std::string name;
  std::optional<std::string> resource;  // none: any resource
  std::vector<std::pair<std::string, int>> gains;
  bool completes;
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class ResourceGainTest : public testing::TestWithParam<GainCase> {};

TEST_P(ResourceGainTest, OneGainMustReachTheMinimum) {
  const GainCase& c = GetParam();
  TutorialLevel level;
  OneAction<WaitForResourceGainAction> wait(level);
  wait.action.minimumAmount = 5;
  // Left unset when the case names no resource, which makes a gain of any resource count.
  if (c.resource) wait.action.resourceId = &level.assets.Resource(*c.resource);
  wait.Start();
  for (const auto& [id, amount] : c.gains) level.resources->AddResource(id, amount);
  EXPECT_EQ(wait.Completed(), c.completes);
  EXPECT_EQ(wait.completions, c.completes ? 1 : 0);
  // The gain below would complete a case that is still waiting, so only completed ones go on.
  if (!c.completes) return;
  // 10 wood would satisfy each of the completed cases, so a count that stays at 1 shows that the
  // action no longer reacts.
  level.resources->AddResource("wood", 10);
  EXPECT_EQ(wait.completions, 1) << "released once done";
}

// The two gains of 3 make 6 together, but each is held against the minimum of 5 on its own. A
// single gain of exactly 5 is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceGainTest,
    testing::Values(GainCase{"TwoSmallGainsAreNotSummed", "wood", {{"wood", 3}, {"wood", 3}}, false},
                    GainCase{"OneBigEnoughGain", "wood", {{"wood", 5}}, true},
                    GainCase{"AnotherResourceIsIgnored", "wood", {{"gold", 9}}, false},
                    GainCase{"WithoutAnIdAnyResourceCounts", std::nullopt, {{"gold", 6}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(TutorialActionTest, AGiftAddsEachLineWithAnIdAndCompletesAtOnce) {
  TutorialLevel level;
  OneAction<AddResourcesAction> gift(level);
  // The middle line has no id and must be skipped without stopping the lines after it. The total
  // of 4 + 1 = 5 checked below shows that its 7 went nowhere.
  gift.action.resourcesToAdd = {{&level.assets.Resource("wood"), 4}, {nullptr, 7}, {&level.assets.Resource("gold"), 1}};
  gift.Start();
  EXPECT_TRUE(gift.Completed());
  // A completed action has its game object switched off.
  EXPECT_FALSE(gift.action.gameObject().activeSelf());
  EXPECT_EQ(level.resources->Wallet()->GetItemAmount("wood"), 4);
  EXPECT_EQ(level.resources->Wallet()->GetItemAmount("gold"), 1);
  EXPECT_EQ(level.resources->Wallet()->GetTotalItemAmount(), 5);
}

TEST(TutorialActionTest, TheWavePauseIsSetAsTheActionSays) {
  TutorialLevel level;
  OneAction<PauseWaveSpawningAction> pause(level);
  pause.action.pause = true;
  pause.Start();
  // The action sets the flag and is done within Start; no frame has to run.
  EXPECT_TRUE(pause.Completed());
  EXPECT_TRUE(level.waves->PauseAutomaticSpawning());
}

// Both objects under one id switch, the inactive one as well; ids without objects are skipped.
TEST(TutorialActionTest, ToggleSwitchesEveryObjectTaggedWithEachId) {
  TutorialLevel level;
  TutorialObjectId& marker = level.ObjectId("marker");
  engine::GameObject& a = level.Tagged(marker, false);
  engine::GameObject& b = level.Tagged(marker, false);
  OneAction<ToggleTutorialObjectsAction> toggle(level);
  // The id without objects comes first, so an action that stopped at it would leave both marker
  // objects off.
  toggle.action.objectsToToggle = {&level.ObjectId("nothing"), &marker};
  toggle.action.setEnabled = true;
  toggle.Start();
  EXPECT_TRUE(toggle.Completed());
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

TEST(TutorialActionTest, APurchaseInATaggedZoneCompletesItOnceAndNoZoneCompletesItAtOnce) {
  TutorialLevel level;
  TutorialObjectId& tower = level.ObjectId("tower");
  auto* zone = level.Tagged(tower).AddComponent<FakeZone>();
  // Two zones on separate objects share one id. The purchase is raised in the second, so watching
  // only the first match would not be enough.
  auto* other = level.Tagged(tower).AddComponent<FakeZone>();
  OneAction<WaitForUpgradePurchaseAction> wait(level);
  wait.action.upgradeObjectId = &tower;
  wait.Start();
  EXPECT_FALSE(wait.Completed());
  other->OnPurchase.Invoke();
  EXPECT_TRUE(wait.Completed());
  // Neither zone may complete the action again, and the zone that did not trigger it must be let
  // go of as well.
  zone->OnPurchase.Invoke();
  other->OnPurchase.Invoke();
  EXPECT_EQ(wait.completions, 1);
  EXPECT_TRUE(zone->OnPurchase.Empty());

  // The id exists here but no object carries it. Waiting would then never end, so the action
  // completes in Start.
  TutorialLevel empty;
  OneAction<WaitForUpgradePurchaseAction> none(empty);
  none.action.upgradeObjectId = &empty.ObjectId("tower");
  none.Start();
  EXPECT_TRUE(none.Completed());
}

TEST(TutorialActionTest, AWaveEndBeforeTheTargetIndexIsIgnored) {
  TutorialLevel level;
  OneAction<WaveEndedAction> wait(level);
  wait.action.completeAfterSpecificWave = true;
  wait.action.targetWaveIndex = 3;
  wait.Start();
  // The index is raised before the end of the wave is reported, because the action judges the
  // index as it stands at that moment. Waves 0, 1 and 2 end without effect; the fourth round
  // reaches the target of 3.
  for (int wave = 0; wave < 3; ++wave) {
    level.waves->IncrementCurrentWaveIndex();
    level.waves->OnWaveEnded();
    ASSERT_FALSE(wait.Completed()) << "wave index " << wave;
  }
  level.waves->IncrementCurrentWaveIndex();
  level.waves->OnWaveEnded();
  EXPECT_TRUE(wait.Completed());
  EXPECT_TRUE(level.waves->onWaveEnded.Empty());
}

// The first gather of any node of the stronghold's groups completes it and lets go of every node; a group the
// stronghold does not list is not watched, and a stronghold without nodes does not hold the tutorial up.
TEST(TutorialActionTest, TheFirstGatherFromAnyGroupCompletesItAndNoNodeCompletesItAtOnce) {
  TutorialLevel level;
  engine::GameObject* strongholdObject = level.world.CreateGameObject("Stronghold");
  // The stronghold and the nodes are switched off before they get their components, so the action
  // has to find and watch them although their objects are inactive.
  strongholdObject->SetActive(false);
  auto* stronghold = strongholdObject->AddComponent<Stronghold>();
  level.entities->SetStronghold(stronghold);
  engine::GameObject* groupObject = level.world.CreateGameObject("Group");
  auto* group = groupObject->AddComponent<GatherableResourceGroup>();
  stronghold->gatherableResourceGroups.emplace_back(group);
  engine::GameObject* otherObject = level.world.CreateGameObject("Unlisted");
  auto* unlisted = otherObject->AddComponent<GatherableResourceGroup>();
  engine::GameObject* stray = level.world.CreateGameObject("Stray");
  stray->SetActive(false);
  // This node hangs in a group that the stronghold does not list; it is there to prove that nobody
  // subscribes to it.
  unlisted->resourceList.emplace_back(stray->AddComponent<GatherableResource>());
  std::vector<GatherableResource*> nodes;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* node = level.world.CreateGameObject("Node");
    node->SetActive(false);
    nodes.push_back(node->AddComponent<GatherableResource>());
    group->resourceList.emplace_back(nodes.back());
  }
  OneAction<WaitForGatheringAction> wait(level);
  wait.Start();
  EXPECT_FALSE(wait.Completed());
  EXPECT_TRUE(unlisted->resourceList[0]->OnGathered().Empty());
  // The second node is the one gathered, which shows that the action watches more than the first.
  // Both must be free of handlers afterwards, the untouched one included.
  nodes[1]->OnGathered().Invoke();
  EXPECT_TRUE(wait.Completed());
  EXPECT_TRUE(nodes[0]->OnGathered().Empty());
  EXPECT_TRUE(nodes[1]->OnGathered().Empty());

  TutorialLevel empty;
  OneAction<WaitForGatheringAction> none(empty);
  none.Start();
  EXPECT_TRUE(none.Completed());
}

}  // namespace
}  // namespace game
