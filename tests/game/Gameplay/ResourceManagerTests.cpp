/*
 * Checks that a ResourceManager and the active run record end up sharing one wallet. Save puts the
 * manager's wallet pointer into the record, while Load moves saved amounts into the manager's
 * existing wallet, so its subscribers stay attached, and then points the record at it. The tests
 * drive both through a fixture that supplies a live manager and a record with a run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/SaveSystem/GameData.h"
#include "tests/support/AssertionFired.h"

namespace game {
namespace {

class ResourceManagerTest : public testing::Test {
 protected:
  ResourceManagerTest() : manager(world.CreateGameObject("Resources")->AddComponent<ResourceManager>()) {
    // Save and Load assert when the record has no run, so the fixture supplies one.
    gameData.ActiveRunData = std::make_shared<ActiveRunData>();
  }

  // Must stay declared before manager, whose initializer creates its object in this world.
  engine::EngineWorld world;
  ResourceManager* manager;
  GameData gameData;
};

TEST_F(ResourceManagerTest, RunWalletHasNoLimitsAndAddsUnchanged) {
  EXPECT_FALSE(manager->Wallet()->HasTotalItemLimit());
  EXPECT_FALSE(manager->Wallet()->HasSingleItemLimit());
  std::vector<int> changes;
  // onItemChanged passes the new total, not the amount added: 1000000 + 5 arrives as 1000005.
  manager->Wallet()->onItemChanged.Add([&](const std::string&, int amount) { changes.push_back(amount); });
  manager->AddResource("wood", 1000000);
  manager->AddResource("wood", 5);
  EXPECT_EQ(changes, (std::vector<int>{1000000, 1000005}));
}

TEST_F(ResourceManagerTest, SaveSharesTheRunWalletWithTheRecord) {
  manager->Save(gameData);
  EXPECT_EQ(gameData.ActiveRunData->ResourceWallet, manager->Wallet());
  // Added after Save, so the record shows it only if it holds the same wallet and not a copy.
  manager->AddResource("a", 4);
  EXPECT_EQ(gameData.ActiveRunData->ResourceWallet->GetItemAmount("a"), 4);
}

TEST_F(ResourceManagerTest, LoadMovesTheSavedAmountsInWithCallbacks) {
  auto saved = std::make_shared<ResourceWallet>();
  saved->SetId(SerializableGuid(1, 2, 3, 4));
  saved->AddItem("a", 7);
  gameData.ActiveRunData->ResourceWallet = saved;
  manager->AddResource("a", 2);
  std::vector<int> added;
  manager->Wallet()->onItemAdded.Add([&](const std::string&, int amount) { added.push_back(amount); });

  manager->Load(gameData);
  EXPECT_EQ(manager->Wallet()->GetItemAmount("a"), 9);
  EXPECT_EQ(manager->Wallet()->Id(), SerializableGuid(1, 2, 3, 4));
  // onItemAdded passes the amount moved in, 7, not the resulting total of 2 + 7 = 9.
  EXPECT_EQ(added, (std::vector<int>{7}));
  EXPECT_TRUE(saved->GetItems().IsEmpty());

  // The run loop loads a resumed run twice; the second load adds nothing.
  manager->Load(gameData);
  // The record now holds the run wallet itself, so this Load has the same wallet as source and
  // target; the 9 must be neither doubled nor cleared.
  EXPECT_EQ(manager->Wallet()->GetItemAmount("a"), 9);
  EXPECT_EQ(added.size(), 1u);
}

// After a resume the record must hold the run wallet, so a save file written before the next Save keeps the
// resources instead of the emptied saved wallet.
TEST_F(ResourceManagerTest, LoadPointsTheRecordAtTheRunWallet) {
  auto saved = std::make_shared<ResourceWallet>();
  saved->AddItem("a", 7);
  gameData.ActiveRunData->ResourceWallet = saved;
  manager->Load(gameData);
  ASSERT_EQ(gameData.ActiveRunData->ResourceWallet, manager->Wallet());
  EXPECT_EQ(gameData.ActiveRunData->ResourceWallet->GetItemAmount("a"), 7);
  manager->AddResource("a", 1);
  EXPECT_EQ(gameData.ActiveRunData->ResourceWallet->GetItemAmount("a"), 8);
}

TEST_F(ResourceManagerTest, LoadOfARecordWithoutWalletKeepsTheRunWallet) {
  manager->AddResource("a", 3);
  // A null saved wallet means nothing to move, yet Load still has to put the run wallet into the
  // record.
  gameData.ActiveRunData->ResourceWallet = nullptr;
  manager->Load(gameData);
  EXPECT_EQ(manager->Wallet()->GetItemAmount("a"), 3);
  EXPECT_EQ(gameData.ActiveRunData->ResourceWallet, manager->Wallet());
}

// The save system hands participants a record with a run: one without is a bug there.
TEST_F(ResourceManagerTest, SaveAndLoadWithoutAnActiveRunAssert) {
  // Turns a failed engine assertion into an exception that EXPECT_THROW can catch.
  engine::ScopedAssertionHandler throwing(&::test::AssertionFired::Throw);
  GameData empty;
  EXPECT_THROW(manager->Save(empty), ::test::AssertionFired);
  EXPECT_THROW(manager->Load(empty), ::test::AssertionFired);
}

}  // namespace
}  // namespace game
