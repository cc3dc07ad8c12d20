/*
 * Runs the shipped player against gathering nodes in a stepped world and checks when payouts land,
 * what they credit and what stops them. The fixture loads node templates from JSON, wakes the
 * level's managers through a dependency scope, and spawns the field and the player. A test then
 * moves the player, steps whole frames and reads the wallet, the arbiter, the tool and the
 * animator, which must agree. Gathering starts and stops are recorded through event callbacks, and
 * payout frames are measured from the latest start. The last test stands apart and checks that the
 * asset loader refuses a cycle without length.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/Json.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/PlayerController.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatheringController.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/ToolController.h"
#include "game/Managers/SoundManager.h"
#include "game/Stats/GathererStats.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Gameplay/LevelScopeSupport.h"

namespace game {
namespace {

using engine::Vector3;

// The stream is not checked, so a path that does not open gives empty text, which goes on to the
// JSON parse in the constructor.
std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/game/gathering/field/" + path + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Frames of 1/16 s: the shipped half-second cycle is 8 frames, its payout 4 frames in. A cycle that starts in
// the physics step, on a node's entry, first counts that step's 0.02 s, so it pays 5 frames in and the next
// cycle starts 9 frames after it.
constexpr float kFrame = 0.0625f;

// The level's scope over a floor with a navigation surface and four nodes (tests/fixtures/game/gathering/field):
// "Wood" (2 wood a gather) and "Stone" (1 stone) side by side at x 10 and 11, "Lonely" (a single wood, back
// after 2 s) at x -10, and "Flying" (2 wood that fly) at z 10; and the shipped player far from all of them.
class PlayerGatheringTest : public testing::Test {
 protected:
  PlayerGatheringTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    // Each fixture is registered under the same path that is later used to load it, so
    // "tests/gathering/field" must be in the database before the Load call below asks for it.
    for (const char* name : {"plenty", "stone", "one_charge", "flying", "field"}) {
      database.LoadFromJson(std::string("tests/gathering/") + name, engine::Json::parse(ReadFixture(name)));
    }
    world.CreateScene("Level");
    engine::GameObject* level = world.CreateGameObject("Level");
    level->SetActive(false);  // the managers are injected by the level's scope before they wake
    level->AddComponent<ResourceManager>();
    level->AddComponent<EntityManager>();
    level->AddComponent<PoolManager>();
    level->AddComponent<GatheringManager>();
    // StartLevelScope registers the sound manager by finding it in the scene, so it has to be on
    // the level before that call.
    level->AddComponent<SoundManager>();
    resolver = test::StartLevelScope(world, *level);

    // Instantiating through the resolver, not the world, has the scope's managers injected into
    // the nodes. The same holds for the player, so both come after the scope is built.
    field = &resolver->Instantiate(database.Load<engine::Template>("tests/gathering/field"), Vector3(0.0f),
                                   engine::Quat::identity(), nullptr);
    auto& prefab = database.Load<engine::Template>("templates/player");
    player = &resolver->Instantiate(engine::TemplateRef<PlayerController>(&prefab), Vector3(0, 0, -15),
                                    engine::Quat::identity(), nullptr);
    player->Initialize();
    gathering = player->GetComponentInChildren<GatheringController>();
    arbiter = player->GetComponent<ActionPriorityController>();
    tools = player->GetComponent<ToolController>();
    // Subscribed before the first frame is stepped, so no start can be missed. Only the frame
    // number is kept, which is what WoodChanges measures from.
    gathering->OnGatheringStarted.Add(this, [this] { startedAt.push_back(world.time().frameCount); });
    gathering->OnGatheringStopped.Add(this, [this] { ++stopped; });
    // Nothing may start gathering in these two frames: the tests count the first start after
    // StandAt as entry number one.
    world.StepFrames(2, kFrame);
  }

  GatherableResource& Node(const std::string& name) {
    // The name must be that of a child of the field, as the result of Find is dereferenced
    // unchecked.
    return *field->transform().Find(name)->gameObject().GetComponent<GatherableResource>();
  }
  int Held(const char* id) const { return world.FindAnyObjectByType<ResourceManager>()->Wallet()->GetItemAmount(id); }
  // Moves the player without walking. The sync hands the new position to physics at once, so the
  // next stepped frame already finds the entry into or exit from a node's range.
  void StandAt(const Vector3& at) {
    player->transform().SetPosition(at);
    world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
  }
  // Steps a frame at a time, noting the frames, counted from the latest start, in which the wood held changed.
  std::vector<long long> WoodChanges(int frames) {
    // If the latest start was in frame 10 and the wood held differs after frame 15, the entry is
    // 5. At least one start must have been recorded before wood changes, because the last element
    // of startedAt is read. Entries hold frames, not amounts, so several credits in one frame make
    // one entry.
    std::vector<long long> changes;
    int wood = Held("wood");
    for (int f = 0; f < frames; ++f) {
      world.StepFrames(1, kFrame);
      if (Held("wood") != wood) changes.push_back(world.time().frameCount - startedAt.back());
      wood = Held("wood");
    }
    return changes;
  }
  std::string Tool() const { return tools->CurrentTool() != nullptr ? tools->CurrentTool()->name() : "none"; }
  bool AnimatorGathering() const { return player->GetComponent<engine::Animator>()->GetBool("isGathering"); }

  // Members are destroyed in reverse order: the resolver goes first, then the world, and the
  // database, whose assets the world's objects use, goes last.
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  std::shared_ptr<engine::Resolver> resolver;
  engine::GameObject* field = nullptr;
  PlayerController* player = nullptr;
  GatheringController* gathering = nullptr;
  ActionPriorityController* arbiter = nullptr;
  ToolController* tools = nullptr;
  std::vector<long long> startedAt;
  int stopped = 0;
};

// Follows one node through a whole life: entry, payout, running dry, stopping, refilling and
// starting again without the player moving.
TEST_F(PlayerGatheringTest, StandingByANodePaysEveryCycleAtItsTriggerFractionIntoTheRunWallet) {
  ASSERT_TRUE(world.Subsystem<engine::NavMesh>().isBaked());
  EXPECT_EQ(Tool(), "Sword");
  StandAt({-10, 0, 0.5f});
  world.StepFrames(1, kFrame);
  ASSERT_EQ(startedAt.size(), 1u);
  EXPECT_TRUE(gathering->IsGathering());
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Gather);
  EXPECT_TRUE(AnimatorGathering());
  EXPECT_EQ(Tool(), "Pickaxe");
  EXPECT_EQ(Node("Lonely").CurrentGatherers().size(), 1u);

  // The single charge pays in the first cycle; the second cycle finds nothing and stops.
  EXPECT_EQ(WoodChanges(12), (std::vector<long long>{5}));
  EXPECT_EQ(Held("wood"), 1);
  EXPECT_FALSE(gathering->IsGathering());
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::None);
  EXPECT_FALSE(AnimatorGathering());
  EXPECT_EQ(Tool(), "Sword");

  // Two seconds after the payout the charge is back: gathering starts again without a step, this time in
  // the frame's update.
  world.StepFrames(26, kFrame);
  ASSERT_EQ(startedAt.size(), 2u);
  EXPECT_EQ(WoodChanges(4), (std::vector<long long>{4}));
  EXPECT_EQ(Held("wood"), 2);
}

// Halfway between the two nodes both are in range. The second cycle starts 9 frames in and pays at
// 9 + 4 = 13, the third starts at 17 and pays at 21. That these are measured from one start shows
// that the started event is raised once per run, not once per cycle. Three payouts give 3 x 2 wood
// and 3 x 1 stone, and each takes one charge.
TEST_F(PlayerGatheringTest, TwoNodesInRangePayTogetherEachCycleEachWithItsOwnAmount) {
  StandAt({10.5f, 0, 0});
  world.StepFrames(1, kFrame);
  ASSERT_EQ(gathering->NearbyResources().size(), 2u);
  EXPECT_EQ(WoodChanges(21), (std::vector<long long>{5, 13, 21}));
  EXPECT_EQ(Held("wood"), 6);
  EXPECT_EQ(Held("stone"), 3);
  EXPECT_EQ(Node("Wood").CurrentCharges(), 17);
}

TEST_F(PlayerGatheringTest, APayoutFliesToThePlayerAndIsCreditedOnceOnArrival) {
  StandAt({0, 0, 12});
  // Gathering starts in the first of these frames, so after five the cycle is only 4 frames old
  // and the payout is one frame away.
  world.StepFrames(5, kFrame);
  EXPECT_TRUE(world.FindObjectsByType<FlyingResource>().empty());
  world.StepFrames(1, kFrame);
  std::vector<FlyingResource*> flying = world.FindObjectsByType<FlyingResource>();
  ASSERT_EQ(flying.size(), 1u) << "paid 5 frames into the cycle";
  EXPECT_EQ(flying.front()->Target(), gathering);
  EXPECT_EQ(flying.front()->Amount(), 2);
  EXPECT_EQ(Held("wood"), 0) << "still flying";
  // These frames end 11 frames after the start, while the second payout is due at 13, so exactly
  // one credit of 2 wood can have arrived and exactly one charge is spent.
  world.StepFrames(6, kFrame);  // before the next cycle's payout
  EXPECT_EQ(Held("wood"), 2);
  EXPECT_TRUE(world.FindObjectsByType<FlyingResource>().empty());
  EXPECT_EQ(Node("Flying").CurrentCharges(), 19);
}

TEST_F(PlayerGatheringTest, TheLastNodeLeavingMidCycleStopsAtOnceAndCancelsThePayout) {
  StandAt({10.5f, 0, 0});
  // The start comes in the first frame, so the player leaves while the first payout is still
  // pending.
  world.StepFrames(3, kFrame);
  ASSERT_TRUE(gathering->IsGathering());
  StandAt({10.5f, 0, -10});
  world.StepFrames(1, kFrame);
  EXPECT_FALSE(gathering->IsGathering());
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::None);
  EXPECT_EQ(Tool(), "Sword");
  // Twenty frames cover more than two full cycles, so a payout that was merely delayed would show
  // up in the wallet too.
  world.StepFrames(20, kFrame);
  EXPECT_EQ(Held("wood"), 0) << "the payout due 4 frames in never came";
  EXPECT_EQ(Held("stone"), 0);
  EXPECT_TRUE(Node("Wood").CurrentGatherers().empty());
}

TEST_F(PlayerGatheringTest, AttackingOutranksGathering) {
  // The attack is taken first, with no stop callback. The entry into range then meets a busy
  // arbiter, and a direct TryAutoGather gets the same refusal.
  ASSERT_TRUE(arbiter->TryStartAction(ActionType::Attack, nullptr));
  StandAt({10.5f, 0, 0});
  world.StepFrames(1, kFrame);
  EXPECT_FALSE(gathering->IsGathering()) << "the arbiter refused while attacking";
  EXPECT_FALSE(gathering->TryAutoGather());
  arbiter->StopAction(ActionType::Attack);
  world.StepFrames(10, kFrame);
  EXPECT_FALSE(gathering->IsGathering()) << "resumes only on an entry or a charge gained";

  // Freeing the arbiter did not wake the gathering, so the player has to leave and enter again to
  // produce the entry that starts it.
  StandAt({10.5f, 0, -10});
  world.StepFrames(1, kFrame);
  StandAt({10.5f, 0, 0});
  world.StepFrames(2, kFrame);
  ASSERT_TRUE(gathering->IsGathering());
  // Checked with no frame stepped in between: taking the arbiter must end the gathering within the
  // call itself.
  ASSERT_TRUE(arbiter->TryStartAction(ActionType::Attack, nullptr));
  EXPECT_FALSE(gathering->IsGathering()) << "the attack ended it through its stop callback";
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Attack);
  world.StepFrames(10, kFrame);
  EXPECT_EQ(Held("wood"), 0) << "the pending payout was cancelled";
}

// Stats made in code escape the loader's check: a cycle of no length neither starts nor goes on.
TEST_F(PlayerGatheringTest, ACycleOfNoLengthNeverRuns) {
  GathererStats none;
  none.gatheringDuration = 0.0f;
  // Kept so that the second half can begin with a valid cycle and lose its length while running.
  const engine::AssetRef<GathererStats> shipped = gathering->gathererStats;
  gathering->gathererStats = &none;
  StandAt({10.5f, 0, 0});
  world.StepFrames(3, kFrame);
  EXPECT_FALSE(gathering->IsGathering());
  EXPECT_EQ(Held("wood"), 0);

  gathering->gathererStats = shipped;
  StandAt({10.5f, 0, -10});
  world.StepFrames(1, kFrame);
  StandAt({10.5f, 0, 0});
  world.StepFrames(1, kFrame);
  ASSERT_TRUE(gathering->IsGathering());
  gathering->gathererStats = &none;
  // The next cycle would start 9 frames after the first began, so ten frames reach the point where
  // the duration is read again.
  world.StepFrames(10, kFrame);
  EXPECT_FALSE(gathering->IsGathering()) << "stopped at the next cycle's start";
}

TEST(GathererStatsTest, ContentWithACycleOfNoLengthIsRefusedNamingTheAsset) {
  // Zero and a negative value are both tried, each in a fresh database, so the first refusal
  // cannot influence the second.
  for (const char* duration : {"0", "-0.5"}) {
    engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
    try {
      database.LoadFromJson(
          "stats/broken_gathering",
          engine::Json::parse(std::string(R"({"$type": "GathererStats", "gatheringDuration": )") + duration + "}"));
      // Reached only if the load did not throw. The error must name both the field and the asset,
      // so that an author can find the value.
      ADD_FAILURE() << duration << " was accepted";
    } catch (const engine::ContentError& error) {
      EXPECT_EQ(error.fieldPath(), "gatheringDuration") << duration;
      EXPECT_NE(std::string(error.what()).find("broken_gathering"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace game
