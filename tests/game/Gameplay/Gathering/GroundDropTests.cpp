/*
 * Follows ground drops from the pool through their hop, the pull towards a pickup, the credit to
 * the run wallet and the return to the pool. The fixture wires the pool, wallet and pickup
 * together through a container, and tests move time on in frames of 0.02 s unless they say
 * otherwise. Several tests destroy the drop, the pickup or the wallet's manager mid-flight to
 * settle who still gets paid. The last test covers a separate flying payout that homes on a
 * gatherer in a world of its own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/ISoundManager.h"
#include "game/Characters/PickupController.h"
#include "game/GameModule.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GroundDrop.h"
#include "game/Gameplay/Gathering/IGatherer.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Generic/ResourceId.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Characters/CountingSoundManager.h"
#include "tests/game/Gameplay/Gathering/RecordingGatherer.h"

namespace game {
namespace {

using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

using test::CountingSoundManager;
using test::RecordingGatherer;

// The shipped drop template in a level with a run wallet, a pool manager and a pickup to home on.
class GroundDropTest : public testing::Test {
 protected:
  GroundDropTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    engine::GameObject* level = world.CreateGameObject("Level");
    // Kept inactive until its components are injected, so that activation finds the dependencies
    // in place. The player below is built in the same order.
    level->SetActive(false);
    // The manager gets an object of its own, so a test can destroy it while the pool and the level
    // live on.
    engine::GameObject* walletObject = world.CreateGameObject("Wallet");
    resourceManager = walletObject->AddComponent<ResourceManager>();
    poolManager = level->AddComponent<PoolManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*poolManager);
    builder.RegisterComponent(*resourceManager).As<IResourceManager>().AsSelf();
    builder.RegisterInstance<ISoundManager>(sounds);
    resolver = builder.Build();
    resolver->InjectGameObject(*level);
    level->SetActive(true);
    wallet = resourceManager->Wallet();

    engine::GameObject* player = world.CreateGameObject("Player");
    player->SetActive(false);
    player->transform().SetPosition({8, 0, 0});
    pickup = player->AddComponent<PickupController>();
    resolver->InjectGameObject(*player);
    player->SetActive(true);
    world.StepFrames(1, 0.02f);
  }

  const ResourceId* Id(const char* name) { return &database.Load<ResourceId>(std::string("ids/resources/") + name); }

  // Takes the drop from the pool, so it may be an instance used before. Initialize has to follow
  // each time to give it this life's resource and amount.
  GroundDrop& Drop(const char* resource, int amount, const Vector3& at = Vector3(0.0f)) {
    auto* drop = poolManager->Get(engine::TemplateRef<GroundDrop>(&prefab), at, Quat::identity());
    drop->Initialize(ResourceDrop{{const_cast<ResourceId*>(Id(resource)), amount}});
    return *drop;
  }

  // At the default 0.02 s, 50 frames make a second; the frame counts in the tests build on that.
  void Step(int frames, float dt = 0.02f) { world.StepFrames(frames, dt); }
  int Amount(const char* resource) { return wallet->GetItemAmount(resource); }
  float Age(const GroundDrop&, double since) { return static_cast<float>(world.time().time - since); }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  // Refers to an asset obtained from the database, and members are initialised in declaration
  // order, so the database has to stay declared above it.
  engine::Template& prefab = database.Load<engine::Template>("templates/loot/ground_drop");
  CountingSoundManager sounds;
  ResourceManager* resourceManager = nullptr;
  PoolManager* poolManager = nullptr;
  PickupController* pickup = nullptr;
  // Shares ownership with the manager, so the amounts can still be read after a test has destroyed
  // the manager.
  std::shared_ptr<ResourceWallet> wallet;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(GroundDropTest, TheLabelShowsTheResourceThenTheAmount) {
  GroundDrop& drop = Drop("stone", 3);
  EXPECT_EQ(drop.dropText->text(), "stone - 3");
  EXPECT_EQ(drop.DropData().amount, 3);
  EXPECT_TRUE(drop.CanPickUp());
}

TEST_F(GroundDropTest, TheHopEndsOnTheRaisedLandingPointAfterHalfASecond) {
  GroundDrop& drop = Drop("wood", 1);
  drop.FlyOutToTarget({2, 0, 1}, true);
  EXPECT_TRUE(Vec::Equals(drop.TargetPosition(), {2, 0.5f, 1})) << "raised by the box's height of 0.5";
  float highest = 0.0f;
  // 25 frames of 0.02 s make the half second, so the hop must still be on after 24 and over after
  // one more. Halfway, the line from 0 to 0.5 is at 0.25, and the arc of 2 lifts the drop above 2.
  for (int frame = 0; frame < 24; ++frame) {
    Step(1);
    highest = std::max(highest, drop.transform().position().y);
  }
  EXPECT_GT(highest, 2.0f) << "an arc of 2 over the line to the landing point";
  EXPECT_TRUE(drop.IsHopping());
  Step(1);
  EXPECT_FALSE(drop.IsHopping());
  EXPECT_TRUE(Vec::Equals(drop.transform().position(), {2, 0.5f, 1}));
}

// Progress past the end would put the arc's sine below zero, and the drop under its landing point.
TEST_F(GroundDropTest, ALongFrameNeverLeavesTheHopBelowItsLandingPoint) {
  GroundDrop& drop = Drop("wood", 1);
  drop.FlyOutToTarget({2, 0, 0}, true);
  // The time adds up to 0.62 s, past the end of the hop, yet the drop must sit exactly on the
  // landing point. The hop is required to be over only after the next frame.
  Step(2, 0.3f);  // 0.02 + 0.3 + 0.3 of a 0.5 s hop
  EXPECT_NEAR(drop.transform().position().y, 0.5f, 1e-5f);
  EXPECT_NEAR(drop.transform().position().x, 2.0f, 1e-5f);
  Step(1, 0.3f);
  EXPECT_FALSE(drop.IsHopping());
}

TEST_F(GroundDropTest, ADropTouchedAtAFifthOfASecondStartsHomingAtThreeQuarters) {
  const double born = world.time().time;
  GroundDrop& drop = Drop("wood", 1);
  // Ten frames bring the age to 0.2 s. The pickup marks the drop as flying and no longer available
  // at once, but it must not move until its age reaches 0.75 s.
  Step(10);
  pickup->Pickup(drop);
  EXPECT_TRUE(drop.IsFlying());
  EXPECT_FALSE(drop.CanPickUp());
  const Vector3 start = drop.transform().position();
  while (Age(drop, born) < 0.74f) Step(1);
  EXPECT_TRUE(Vec::Equals(drop.transform().position(), start)) << "still waiting at " << Age(drop, born);
  // 0.08 s from an age of at least 0.74 s carries it safely beyond the 0.75 s mark.
  Step(4);
  EXPECT_GT(drop.transform().position().x, start.x) << "homing by " << Age(drop, born);
}

TEST_F(GroundDropTest, HomingStartsAtRestAndReachesItsFlySpeedAfterASecond) {
  // At 40 units and no more than 8 units a second, the drop cannot arrive while its speed is being
  // measured.
  pickup->transform().SetPosition({40, 0, 0});
  GroundDrop& drop = Drop("wood", 1);
  drop.maxHeight = 0.0f;  // no drift: every step lies along the line to the pickup
  Step(40);               // old enough to home at once
  pickup->Pickup(drop);
  const auto stepX = [&] {
    const float before = drop.transform().position().x;
    Step(1);
    return drop.transform().position().x - before;
  };
  EXPECT_NEAR(stepX(), 0.0f, 1e-3f) << "the speed curve starts at 0";
  // With the step measured before, 49 frames have passed, so the next measurement covers the 50th,
  // one second into homing: 8 * 0.02 = 0.16 units. The one after it must be equal, as the speed
  // has levelled off.
  Step(48);
  EXPECT_NEAR(stepX(), 8.0f * 0.02f, 1e-3f) << "8 units a second after a second of homing";
  EXPECT_NEAR(stepX(), 8.0f * 0.02f, 1e-3f);
}

TEST_F(GroundDropTest, AnArrivedDropIsCreditedOnceAndGoesBackToItsPoolATenthLater) {
  GroundDrop& drop = Drop("gold", 1);
  pickup->Pickup(drop);
  pickup->Pickup(drop);  // pulled twice: two flights, one credit
  // Caps the wait at 500 frames, 10 s, so a drop that never arrives fails the assert below instead
  // of hanging the test.
  int frames = 0;
  while (!drop.IsPickedUp() && frames++ < 500) Step(1);
  ASSERT_TRUE(drop.IsPickedUp());
  EXPECT_EQ(Amount("gold"), 1);
  EXPECT_EQ(sounds.played, 1);
  EXPECT_LT(Vec::Distance(drop.transform().position(), pickup->transform().position()), 0.5f + 1e-4f);
  EXPECT_TRUE(drop.gameObject().activeSelf());
  // 0.12 s, just past the tenth of a second for which the collected drop stays active.
  Step(6);
  EXPECT_FALSE(drop.gameObject().activeSelf());
  EXPECT_EQ(poolManager->FindPool(prefab)->countInactive(), 1);
  // Gives the second flight time to finish; if it paid as well, the amount would be 2.
  Step(100);
  EXPECT_EQ(Amount("gold"), 1);
}

TEST_F(GroundDropTest, ADropDestroyedWhileHomingStillPaysALivePickup) {
  // Far enough that the drop is still on its way after 60 frames, 1.2 s, when it is destroyed. The
  // credit can then only come from its destruction.
  pickup->transform().SetPosition({40, 0, 0});
  GroundDrop& drop = Drop("wood", 1);
  pickup->Pickup(drop);
  Step(60);
  ASSERT_FALSE(drop.IsPickedUp());
  world.Destroy(&drop.gameObject());
  Step(2);
  EXPECT_EQ(Amount("wood"), 1);
}

// The Part trusts that whatever the pickup pays into still exists while the level is torn down.
TEST_F(GroundDropTest, ADropTornDownAfterTheWalletOrThePickupCreditsNothing) {
  pickup->transform().SetPosition({40, 0, 0});
  GroundDrop& first = Drop("wood", 1);
  GroundDrop& second = Drop("stone", 1, {1, 0, 0});
  pickup->Pickup(first);
  pickup->Pickup(second);
  Step(60);
  // The order matters: the manager goes a frame before the drop. The first pickup is still alive,
  // so the missing credit comes down to the wallet's side.
  world.Destroy(&resourceManager->gameObject());
  Step(1);
  world.Destroy(&first.gameObject());
  Step(2);
  EXPECT_EQ(wallet->GetItemAmount("wood"), 0) << "the wallet's manager went first";

  PickupController* other = nullptr;
  {
    engine::GameObject* player = world.CreateGameObject("Other");
    other = player->AddComponent<PickupController>();
  }
  GroundDrop& third = Drop("gold", 1);
  other->Pickup(third);
  Step(30);
  // Now the pickup goes before its drop. The second drop, destroyed along with the third, still
  // has a living pickup but no manager to pay into.
  world.Destroy(&other->gameObject());
  Step(1);
  world.Destroy(&third.gameObject());
  world.Destroy(&second.gameObject());
  Step(2);
  EXPECT_EQ(wallet->GetItemAmount("gold"), 0);
  EXPECT_EQ(wallet->GetItemAmount("stone"), 0);
}

// One pooled drop through many lives, some cut short in the middle of their hop: each life starts clean.
TEST_F(GroundDropTest, APooledDropReusedManyTimesCarriesNothingOfAnEarlierLife) {
  pickup->transform().SetPosition({3, 0, 0});
  const char* kinds[] = {"wood", "stone", "gold"};
  GroundDrop* first = nullptr;
  // The kinds repeat every three lives, and each third life, the gold one, is put back
  // uncollected. Of 18 lives, 6 end that way and 12 are credited, which gives the total of 12 at
  // the end.
  for (int life = 0; life < 18; ++life) {
    const char* kind = kinds[life % 3];
    // The start alternates between z = 0 and z = 1, so a start position left over from the
    // previous life would be noticed.
    GroundDrop& drop = Drop(kind, 1, {0, 0, static_cast<float>(life % 2)});
    if (first == nullptr) first = &drop;
    ASSERT_EQ(&drop, first) << "the same instance every time";
    EXPECT_EQ(drop.dropText->text(), std::string(kind) + " - 1");
    EXPECT_TRUE(drop.CanPickUp()) << life;
    EXPECT_FALSE(drop.IsPickedUp()) << life;
    EXPECT_FALSE(drop.IsHopping()) << "a hop of the earlier life was cancelled";
    EXPECT_TRUE(Vec::Equals(drop.StartPosition(), {0, 0, static_cast<float>(life % 2)}));
    drop.FlyOutToTarget({1, 0, 0}, false);
    if (life % 3 == 2) {
      // 0.06 s into a hop of half a second, so the drop returns to the pool with its hop still
      // running. The next life must not inherit it.
      Step(3);
      drop.ReturnToPool();  // put back mid-hop, uncollected
      continue;
    }
    const int before = Amount(kind);
    pickup->Pickup(drop);
    int frames = 0;
    while (drop.gameObject().activeSelf() && frames++ < 500) Step(1);
    ASSERT_FALSE(drop.gameObject().activeSelf()) << life;
    EXPECT_EQ(Amount(kind), before + 1) << life;
  }
  // Each life ends back in the pool before the next begins, so one instance serves all 18.
  EXPECT_EQ(poolManager->FindPool(prefab)->countAll(), 1);
  EXPECT_EQ(Amount("wood") + Amount("stone") + Amount("gold"), 12);
}

TEST(FlyingResourceTest, ItHomesOnItsGathererCreditsOnArrivalAndDestroysItselfUnlessTheGathererGoes) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  world.CreateScene("Level");
  const auto& wood = database.Load<ResourceId>("ids/resources/wood");
  auto* gatherer = world.CreateGameObject("Gatherer")->AddComponent<RecordingGatherer>();
  gatherer->transform().SetPosition({4, 0, 0});
  auto* payout = world.CreateGameObject("Payout")->AddComponent<FlyingResource>();
  payout->Initialize(*gatherer, &wood, 3);
  // The reference turns false once the payout is destroyed, which a plain pointer could not tell.
  // The limit of 400 frames ends the loop if it never arrives.
  engine::Ref<FlyingResource> flying(payout);
  for (int frame = 0; frame < 400 && flying; ++frame) world.StepFrames(1, 0.02f);
  EXPECT_FALSE(flying) << "destroyed on arrival";
  // Comparing the whole list also rules out a second credit.
  EXPECT_EQ(gatherer->credited, (std::vector<std::pair<std::string, int>>{{"wood", 3}}));

  auto* late = world.CreateGameObject("Late")->AddComponent<FlyingResource>();
  late->Initialize(*gatherer, &wood, 2);
  world.StepFrames(20, 0.02f);
  // Created before the gatherer is destroyed, so another live gatherer is there to be chosen by
  // mistake. The payout must neither retarget nor pay it.
  auto* other = world.CreateGameObject("Other")->AddComponent<RecordingGatherer>();
  world.Destroy(&gatherer->gameObject());
  world.StepFrames(200, 0.02f);
  EXPECT_TRUE(other->credited.empty());
  EXPECT_EQ(late->Target(), nullptr) << "its gatherer is gone; it stays where it stopped";
}

}  // namespace
}  // namespace game
