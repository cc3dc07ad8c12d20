/*
 * Exercises the worker's gathering service directly, without behaviour graphs: its load limit, the
 * timed gathering cycle, the unit-by-unit deposit, and the choice of spots and storages. It also
 * covers how a storage is saved and loaded. Time passes only when a test steps frames, so the
 * frame counts place each check before or after a payout or a transfer. Longer waits after a stun
 * or a destroyed worker give unwanted work the chance to show up.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/math/Quat.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "tests/game/Gameplay/Gathering/WorkerTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class GatheringServiceTest : public testing::Test, public test::WorkerWorld {
 protected:
  // Lets tests count logged errors: one expected for the storage without a wallet, none for a
  // cancelled deposit.
  engine::LogCapture log;
};

TEST_F(GatheringServiceTest, TheLoadStopsAtTenAndWhatDoesNotFitIsLost) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  worker.AddToResourceWallet("wood", 7);
  EXPECT_TRUE(worker.HasResourceSlotsAvailable());
  // 7 + 5 would make 12; the wallet stops at 10 and the other 2 are dropped rather than refused as
  // a whole.
  worker.AddToResourceWallet("wood", 5);
  EXPECT_EQ(worker.Wallet()->GetItemAmount("wood"), 10);
  EXPECT_FALSE(worker.HasResourceSlotsAvailable());
}

// One cycle pays every node in reach at half time and takes the whole duration; a stun before the payout
// cancels it and clears the gathering flag, while the cycle itself runs on.
TEST_F(GatheringServiceTest, ACyclePaysAtItsTriggerFractionUnlessAStunComesFirst) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  test::FakeNode& node = Node("Tree", Vector3(2.0f, 0.0f, 0.0f), {});
  Reach(worker, node);
  ASSERT_TRUE(worker.HasNearbyResources());
  const engine::RoutineHandle cycle = worker.StartRoutine(worker.Gather());
  EXPECT_TRUE(worker.IsGathering());
  // The payout falls between the fourth and the sixth frame, so the two checks enclose it. The
  // flag must outlast it, because the worker stays busy for the second half of the cycle.
  Frames(4);
  EXPECT_EQ(node.completed, 0);
  Frames(2);
  EXPECT_EQ(node.completed, 1);
  EXPECT_EQ(worker.Wallet()->GetItemAmount("wood"), 5);
  EXPECT_TRUE(worker.IsGathering());
  Frames(5);
  EXPECT_FALSE(worker.IsGathering());
  EXPECT_FALSE(cycle.IsRunning());
  EXPECT_NE(worker.transform().rotation(), engine::Quat::identity()) << "turned towards the node";

  worker.StartRoutine(worker.Gather());
  // Stops short of the payout, so the stun arrives while there is still something to cancel. The
  // ten frames after it run well past the point where the node would have paid.
  Frames(3);
  worker.OnActionStatusChanged(false);
  EXPECT_FALSE(worker.IsGathering());
  Frames(10);
  EXPECT_EQ(node.completed, 1) << "the stunned cycle never paid";
}

TEST_F(GatheringServiceTest, ADepositMovesTheLoadInWalletOrderOneUnitPerInterval) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  worker.AddToResourceWallet("wood", 3);
  worker.AddToResourceWallet("stone", 2);
  auto target = std::make_shared<ResourceWallet>();
  std::vector<std::string> order;
  // Checks that units arrive singly and records their ids. Wood was added to the worker first, so
  // all 3 wood must come before the 2 stone.
  target->onItemAdded.Add(this, [&](const std::string& id, int amount) {
    EXPECT_EQ(amount, 1);
    order.push_back(id);
  });
  engine::Task<void> deposit = worker.DepositResourcesAsync(target);
  Frames(3);
  EXPECT_EQ(order.size(), 1u) << "a unit every 0.2 s";
  Frames(8);
  EXPECT_EQ(order, (std::vector<std::string>{"wood", "wood", "wood", "stone", "stone"}));
  EXPECT_TRUE(worker.Wallet()->IsEmpty());
  EXPECT_TRUE(deposit.IsCompleted());
  // Checked apart from completion, because a task that ended in an error would count as completed
  // too.
  EXPECT_FALSE(deposit.IsFaulted());
}

// The deposit belongs to the worker's lifetime: once the worker is gone nothing more moves, and neither its
// wallet nor the target is touched again.
TEST_F(GatheringServiceTest, ADestroyedWorkersDepositStops) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  worker.AddToResourceWallet("wood", 6);
  auto target = std::make_shared<ResourceWallet>();
  engine::Task<void> deposit = worker.DepositResourcesAsync(target);
  Frames(2);
  ASSERT_EQ(target->GetItemAmount("wood"), 1);
  world.Destroy(&worker.gameObject());
  // Ample time for more units: the deposit above moves five within eleven frames.
  Frames(10);
  EXPECT_EQ(target->GetItemAmount("wood"), 1);
  EXPECT_TRUE(deposit.IsCompleted());
  EXPECT_TRUE(deposit.IsCanceled());
  // Losing the worker is an ordinary end for the deposit, so the cancellation must not be logged
  // as an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0);
}

TEST_F(GatheringServiceTest, TheNearestFreeSpotWinsAndTheFirstFoundBreaksATie) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  // Spot positions are offsets from their node. East's first spot is at x = 4 - 1 = 3 and its
  // second at (4, 0, 3), distance 5; West's is at x = -4 + 1 = -3. The two at distance 3 make the
  // tie.
  test::FakeNode& east =
      Node("East", Vector3(4.0f, 0.0f, 0.0f), {Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 3.0f)});
  test::FakeNode& west = Node("West", Vector3(-4.0f, 0.0f, 0.0f), {Vector3(1.0f, 0.0f, 0.0f)});
  EXPECT_EQ(worker.GetClosestAvailableGatheringSpot(), east.spots[0]) << "equal distance: the earlier node";
  // A worker's own reservation takes the spot out of its search as well, so the answer moves on to
  // West.
  worker.Reserve(*east.spots[0]);
  EXPECT_EQ(worker.GetClosestAvailableGatheringSpot(), west.spots[0]);
  GatheringService& other = Worker("Other", Vector3(0.0f));
  other.Reserve(*west.spots[0]);
  other.Reserve(*east.spots[1]);
  EXPECT_FALSE(west.spots[0]->IsReserved()) << "a worker holds one spot at a time";
  // Reserving on the spot itself bypasses the worker's one-spot rule, so the other worker's hold
  // on East's second spot stays. That leaves all three spots taken.
  west.spots[0]->Reserve(other);
  EXPECT_EQ(worker.GetClosestAvailableGatheringSpot(), nullptr) << "every spot is held";
  worker.ReleaseReservedSpot();
  EXPECT_EQ(worker.GetClosestAvailableGatheringSpot(), east.spots[0]);
}

// A storage without a wallet is offered to nobody: not to workers, not to the player, not to a saved record.
TEST_F(GatheringServiceTest, AStorageWithoutAWalletIsSkippedAndLoadingIntoItIsReported) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  // The false leaves this storage without a wallet. It stands nearer than the shed, 1 against 5,
  // so distance alone would pick it.
  ResourceStorage& bare = Storage("Bare", Vector3(1.0f, 0.0f, 0.0f), false);
  EXPECT_EQ(worker.GetClosestResourceStorage(), nullptr);
  ResourceStorage& shed = Storage("Shed", Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(worker.GetClosestResourceStorage(), &shed);
  shed.gameObject().SetActive(false);
  EXPECT_EQ(worker.GetClosestResourceStorage(), nullptr) << "an inactive storage is not offered either";

  engine::GameObject* player = world.CreateGameObject("Player");
  player->SetTag("Player");
  bare.OnTriggerEnter(*player->AddComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(resources->Wallet()->IsEmpty());

  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  auto record = std::make_shared<ResourceWallet>();
  record->AddItem("wood", 3);
  // Gives the load something to restore. The storage must report the problem under its object's
  // name and must not gain a wallet from the record.
  data.ActiveRunData->StorageStats.push_back(record);
  bare.Load(data);
  EXPECT_FALSE(bare.HasWallet());
  ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("Bare"), std::string::npos);
}

// The record is a copy: saving again replaces it, and loading it back neither empties nor doubles the storage.
TEST_F(GatheringServiceTest, AStoragesRecordIsACopyOfItsWallet) {
  ResourceStorage& shed = Storage("Shed", Vector3(0.0f));
  shed.Wallet()->AddItem("wood", 4);
  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  shed.Save(data);
  shed.Save(data);
  ASSERT_EQ(data.ActiveRunData->StorageStats.size(), 1u);
  EXPECT_NE(data.ActiveRunData->StorageStats[0], shed.Wallet());
  shed.Load(data);
  // Loading replaces the contents: 4 on top of 4 stays 4.
  EXPECT_EQ(shed.Wallet()->GetItemAmount("wood"), 4);
  EXPECT_EQ(data.ActiveRunData->StorageStats[0]->GetItemAmount("wood"), 4);
  // Adding after the load shows that loading copies too. Had the storage adopted the record as its
  // wallet, this fifth unit would appear in the save data.
  shed.Wallet()->AddItem("wood", 1);
  EXPECT_EQ(data.ActiveRunData->StorageStats[0]->GetItemAmount("wood"), 4);
}

}  // namespace
}  // namespace game
