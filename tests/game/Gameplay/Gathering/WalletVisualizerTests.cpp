/*
 * Checks that piles of pooled items mirror what is added to and removed from a resource wallet.
 * The fixture injects a pool manager into a visualizer with two piles; binding a wallet subscribes
 * the visualizer to the wallet's added and removed events, which then drive the piles. Tests
 * compare item counts, positions and pool counts after wallet calls, and look at the events'
 * subscriber counts to see that bindings are released. The later tests take away one part at a
 * time, such as a pile, the item template or the pool manager, and check what still works.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "game/GameModule.h"
#include "game/Gameplay/Gathering/WalletVisualizer.h"
#include "game/Gameplay/Gathering/WalletVisualizerStack.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Utility/PoolManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

// A storage-like object with two piles (the right one 0.5 apart) over a level's pool manager.
class WalletVisualizerTest : public testing::Test {
 protected:
  WalletVisualizerTest() {
    world.CreateScene("Level");
    GameObject* level = world.CreateGameObject("Level");
    level->SetActive(false);
    level->transform().SetPosition({0.0f, -100.0f, 0.0f});
    poolManager = level->AddComponent<PoolManager>();
    engine::ContainerBuilder builder(world);
    // The pool manager is registered before the container is built, and the level stays inactive
    // until it has been injected, so it wakes with its dependencies in place.
    builder.RegisterComponent(*poolManager);
    resolver = builder.Build();
    resolver->InjectGameObject(*level);
    level->SetActive(true);
    visualizer = &Make("templates/wallet_piles");
    // The order of the stacks matters: removal drains index 0 first, and the tests rely on that
    // being the left pile.
    left = visualizer->stacks.at(0).Get();
    right = visualizer->stacks.at(1).Get();
  }

  WalletVisualizer& Make(const std::string& path) {
    // Going through the resolver is what gives the visualizer and its piles the pool manager. An
    // object made directly in the world has none, as the loose pile test uses.
    GameObject& object = resolver->Instantiate(database.Load<engine::Template>(path), {3, 0, 0}, Quat::identity());
    return *object.GetComponent<WalletVisualizer>();
  }

  engine::Template& Item() { return database.Load<engine::Template>("templates/wallet_item"); }
  GameObject& PoolItem() { return poolManager->Get(Item(), {0, 0, 0}, Quat::identity()); }
  // The pool is looked up and dereferenced directly, so the tests ask for this only after an item
  // has been drawn from it.
  int Idle() { return poolManager->FindPool(Item())->countInactive(); }

  // Every item sits on its pile at its place: parented there, offset apart from the base.
  static void ExpectStacked(const WalletVisualizerStack& pile) {
    // With an offset of 0.5 the item at index 2 must be at a local height of 1.0. An empty pile
    // passes without a check, so callers compare counts separately. A failed ASSERT leaves only
    // this helper, not the calling test.
    for (int i = 0; i < pile.ItemCount(); ++i) {
      GameObject* item = pile.ItemAt(i);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->transform().parent(), &pile.transform());
      EXPECT_TRUE(Vec::Equals(item->transform().localPosition(), {0.0f, pile.offset * static_cast<float>(i), 0.0f}))
          << "item " << i;
      EXPECT_TRUE(Quat::Equals(item->transform().localRotation(), Quat::identity()));
      EXPECT_TRUE(item->activeSelf());
    }
  }

  engine::AssetDatabase database{std::string(REDOUBT_FIXTURES_DIR) + "/game/gathering", game::GameContent()};
  engine::EngineWorld world;
  std::shared_ptr<engine::Resolver> resolver;
  PoolManager* poolManager = nullptr;
  WalletVisualizer* visualizer = nullptr;
  WalletVisualizerStack* left = nullptr;
  WalletVisualizerStack* right = nullptr;
  std::shared_ptr<ResourceWallet> wallet = std::make_shared<ResourceWallet>();
};

TEST_F(WalletVisualizerTest, ContentReadsTheTemplateAndThePiles) {
  ASSERT_EQ(visualizer->stacks.size(), 2u);
  EXPECT_EQ(visualizer->walletItemPrefab.Get(), &Item());
  EXPECT_EQ(left->gameObject().name(), "Left");
  EXPECT_FLOAT_EQ(left->offset, 0.2f);
  EXPECT_FLOAT_EQ(right->offset, 0.5f);
  EXPECT_EQ(visualizer->ItemCount(), 0);
}

TEST_F(WalletVisualizerTest, EachAddedUnitIsOnePooledItemOnARandomPile) {
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 3);
  // How the three units split over the piles is not fixed, so only the sum is compared and each
  // pile is then checked for its own layout.
  EXPECT_EQ(visualizer->ItemCount(), 3);
  ExpectStacked(*left);
  ExpectStacked(*right);
  // The item keeps the template's own scale under the pile.
  GameObject* first = left->ItemCount() > 0 ? left->ItemAt(0) : right->ItemAt(0);
  EXPECT_TRUE(Vec::Equals(first->transform().localScale(), {0.5f, 0.5f, 0.5f}));

  // Over many units both piles receive some, whatever the resource.
  wallet->AddItem("stone", 40);
  EXPECT_EQ(visualizer->ItemCount(), 43);
  // If both piles are equally likely, all 43 units landing on one of them has a chance of 2 to the
  // power of -42, so these checks do not fail by bad luck in practice.
  EXPECT_GT(left->ItemCount(), 0);
  EXPECT_GT(right->ItemCount(), 0);
  ExpectStacked(*left);
  ExpectStacked(*right);

  // An addition of nothing shows nothing.
  wallet->AddItem("wood", 0);
  // The handler is called directly so that a negative amount reaches it whatever the wallet does
  // with one.
  visualizer->OnItemAdded("wood", -2);
  EXPECT_EQ(visualizer->ItemCount(), 43);
}

TEST_F(WalletVisualizerTest, RemovalEmptiesTheFirstPilesFirstFromTheirTop) {
  visualizer->Initialize(wallet);
  // The piles are filled by hand because units added through the wallet land at random, while this
  // test needs exactly one item on the left and four on the right.
  left->AddItemToStack(PoolItem());
  std::vector<GameObject*> rightItems;
  for (int i = 0; i < 4; ++i) {
    rightItems.push_back(&PoolItem());
    right->AddItemToStack(*rightItems.back());
  }
  ResourceWallet::ItemMap saved;
  saved.Set("gold", 5);
  // Gives the wallet 5 gold to remove without showing new items: the count of 3 below, from 1 + 4
  // shown less 2 removed, holds only if restoring adds nothing to the piles.
  wallet->RestoreSavedState(SerializableGuid::Empty, -1, -1, saved);

  // The first unit empties the left pile and the second takes the top of the right one, index 3.
  // The three below must stay the same objects in the same order.
  wallet->RemoveItem("gold", 2);
  EXPECT_EQ(left->ItemCount(), 0);
  ASSERT_EQ(right->ItemCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(right->ItemAt(i), rightItems[static_cast<std::size_t>(i)]);
  EXPECT_FALSE(rightItems[3]->activeSelf());
  // A released item goes back under the pool manager and is switched off, not destroyed.
  EXPECT_EQ(rightItems[3]->transform().parent(), &poolManager->transform());
  EXPECT_EQ(Idle(), 2);
  ExpectStacked(*right);
}

TEST_F(WalletVisualizerTest, ARemovalAskingForMoreThanShownTakesEveryItemAndNothingElse) {
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 3);
  wallet->RemoveItem("wood", 10);
  EXPECT_EQ(visualizer->ItemCount(), 0);
  EXPECT_EQ(Idle(), 3);
  // Negative removals (the wallet raises what was asked) take nothing.
  wallet->AddItem("wood", 2);
  wallet->RemoveItem("wood", -4);
  EXPECT_EQ(visualizer->ItemCount(), 2);
}

TEST_F(WalletVisualizerTest, ItemsAreReusedFromThePoolAndEmptyClearsThePiles) {
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 2);
  wallet->AddItem("stone", 3);
  // The number of items ever made is noted while all five are shown. After emptying and adding
  // five again it must not have grown, and none may be left idle.
  const int made = poolManager->FindPool(Item())->countAll();
  wallet->Empty();
  EXPECT_EQ(visualizer->ItemCount(), 0);
  EXPECT_EQ(Idle(), 5);
  wallet->AddItem("wood", 5);
  EXPECT_EQ(visualizer->ItemCount(), 5);
  EXPECT_EQ(poolManager->FindPool(Item())->countAll(), made);
  EXPECT_EQ(Idle(), 0);
}

TEST_F(WalletVisualizerTest, ASecondWalletReplacesTheFirstAndEachUnitShowsOnce) {
  auto second = std::make_shared<ResourceWallet>();
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 2);
  visualizer->Initialize(second);
  EXPECT_EQ(visualizer->ItemCount(), 2);  // what was shown stays
  // The first wallet still changes here, but the visualizer has let go of it, so the piles stay at
  // the 2 items shown before the switch.
  wallet->AddItem("wood", 4);
  wallet->RemoveItem("wood", 1);
  EXPECT_EQ(visualizer->ItemCount(), 2);
  EXPECT_EQ(wallet->onItemAdded.Count(), 0);

  // Binding the same wallet again, or subscribing twice, still shows each unit once.
  visualizer->Initialize(second);
  visualizer->Subscribe();
  second->AddItem("gold", 3);
  // 2 items stayed and 3 gold came in. A doubled subscription would have shown each unit twice and
  // given 2 + 6 = 8.
  EXPECT_EQ(visualizer->ItemCount(), 5);
  EXPECT_EQ(visualizer->Wallet(), second);

  // No wallet: subscribing and unsubscribing do nothing, and the last one no longer reaches the piles.
  visualizer->Initialize(nullptr);
  visualizer->Subscribe();
  visualizer->UnSubscribe();
  second->AddItem("gold", 3);
  EXPECT_EQ(visualizer->ItemCount(), 5);
  EXPECT_EQ(second->onItemAdded.Count(), 0);
  EXPECT_EQ(second->onItemRemoved.Count(), 0);
}

TEST_F(WalletVisualizerTest, ADestroyedVisualizerLeavesItsWalletAndAGoneWalletLeavesNothingToDetach) {
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 1);
  world.DestroyImmediate(&visualizer->gameObject());
  EXPECT_EQ(wallet->onItemAdded.Count(), 0);
  EXPECT_EQ(wallet->onItemRemoved.Count(), 0);
  // Both events are raised once more after the visualizer is gone; a handler left behind would be
  // called on a destroyed component.
  wallet->AddItem("wood", 2);
  wallet->RemoveItem("wood", 3);

  // The other way round: the wallet goes first, the visualizer is destroyed later without touching it.
  WalletVisualizer& other = Make("templates/wallet_piles");
  auto shortLived = std::make_shared<ResourceWallet>();
  other.Initialize(shortLived);
  shortLived->AddItem("wood", 1);
  // The visualizer does not keep its wallet alive: dropping the test's only pointer ends it, and
  // Wallet() reports null afterwards.
  shortLived.reset();
  EXPECT_EQ(other.Wallet(), nullptr);
  world.DestroyImmediate(&other.gameObject());
}

TEST_F(WalletVisualizerTest, WithoutAPileUnitsAreNotShownAndNothingFails) {
  // Capturing starts before the object is made, so messages from its waking are included. The
  // frame stepped below comes before the log is read.
  engine::LogCapture log;
  WalletVisualizer& bare = Make("templates/wallet_no_piles");
  world.StepFrames(1, 0.02f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wallet visualizer Bare: stacks is empty"));
  bare.Initialize(wallet);
  wallet->AddItem("wood", 3);
  wallet->RemoveItem("wood", 2);
  EXPECT_EQ(bare.ItemCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wallet visualizer Bare: no pile to show 3 items on"));
  // The wallet keeps its own books: 3 added less 2 removed leaves 1, although no unit was ever
  // shown.
  EXPECT_EQ(wallet->GetItemAmount("wood"), 1);
}

TEST_F(WalletVisualizerTest, APileThatIsGoneIsPassedOver) {
  engine::LogCapture log;
  visualizer->Initialize(wallet);
  world.DestroyImmediate(&left->gameObject());
  // All four units must reach the remaining pile: choosing the destroyed one may not lose a unit,
  // and removal has to skip it as well.
  wallet->AddItem("wood", 4);
  EXPECT_EQ(right->ItemCount(), 4);
  wallet->RemoveItem("wood", 4);
  EXPECT_EQ(right->ItemCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WalletVisualizerTest, WithoutAnItemTemplateNothingIsShownAndTheErrorSaysWhy) {
  engine::LogCapture log;
  visualizer->walletItemPrefab = {};
  visualizer->Initialize(wallet);
  wallet->AddItem("wood", 2);
  EXPECT_EQ(visualizer->ItemCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wallet visualizer Storage: walletItemPrefab is not set"));
}

TEST_F(WalletVisualizerTest, APileWithoutAPoolManagerStillLetsItsItemsGo) {
  GameObject* object = world.CreateGameObject("Loose pile");
  // Made directly in the world without injection, so this pile has no pool to return items to.
  auto* pile = object->AddComponent<WalletVisualizerStack>();
  GameObject& item = PoolItem();
  pile->AddItemToStack(item);
  pile->AddItemToStack(PoolItem());
  // Zero and negative counts take nothing, and asking for 5 takes the 2 that are there.
  pile->RemoveFromStack(0);
  pile->RemoveFromStack(-1);
  EXPECT_EQ(pile->ItemCount(), 2);
  pile->RemoveFromStack(5);
  EXPECT_EQ(pile->ItemCount(), 0);
  // The removal only requests destruction, so the object can still be read here.
  EXPECT_TRUE(item.isDestroyRequested());
}

TEST_F(WalletVisualizerTest, OneBoundWhileInactiveAndDestroyedBeforeWakingLeavesItsWalletToo) {
  GameObject* object = world.CreateGameObject("Unbought storage");
  object->SetActive(false);
  auto* asleep = object->AddComponent<WalletVisualizer>();
  asleep->Initialize(wallet);
  // Binding subscribes at once, even on an object that has never woken, so letting go on
  // destruction cannot depend on having woken either.
  EXPECT_EQ(wallet->onItemAdded.Count(), 1);
  world.DestroyImmediate(object);
  EXPECT_EQ(wallet->onItemAdded.Count(), 0);
  EXPECT_EQ(wallet->onItemRemoved.Count(), 0);
  wallet->AddItem("wood", 1);
}

}  // namespace
}  // namespace game
