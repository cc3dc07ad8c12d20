/*
 * Runs a whole fixture level to check buildings that earn resources: gathering buildings whose
 * workers reserve a spot, fill up and deposit into a storage, and a mine that pays at wave ends.
 * The fixture registers the JSON assets in its constructor, and each test then calls LoadLevel
 * before it looks anything up. Helpers search the world on every call, so they stay usable after
 * the level is unloaded and loaded again. Time advances by whole frames, mostly through StepUntil,
 * and the player is kept aside because touching a worker or a storage collects its load.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/reflect/Json.h"
#include "game/Characters/DebuffManager.h"
#include "game/Gameplay/Buildings/GatheringBuilding.h"
#include "game/Gameplay/Buildings/ResourceGenerationBuilding.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/Gathering/WalletVisualizer.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/PurchaseBuildingZone.h"
#include "tests/game/Gameplay/FixtureLevelTest.h"

namespace game {
namespace {

// A level with the shipped lumber camp and mine waiting to be bought, a mine that is not for sale and pays
// nothing, and two fixture trees of endless charges paying 2 wood a gather: "Near" by the camp and "Far".
class WorkersLevelTest : public test::FixtureLevelTest {
 protected:
  // The base class receives the level's asset name before this body has registered that asset.
  // This works because the level is loaded later, by the LoadLevel call in each test.
  WorkersLevelTest() : FixtureLevelTest("WorkersLevel", "tests/workers/level") {
    for (const char* name : {"tree_stats", "tree", "idle_mine", "level"}) {
      database.LoadFromJson(std::string("tests/workers/") + name, engine::Json::parse(ReadFixture(name)));
    }
  }

  // A file that cannot be opened gives an empty string here, which the constructor then hands to
  // the JSON parser.
  static std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/game/workers/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The building of the site (a template instance) of that name.
  template <class T>
  T& Site(const std::string& site) {
    // The true argument brings in inactive objects too, which is needed because buildings are
    // hidden until bought. The name is compared with the direct parent's, so a building and its
    // purchase zone under the same site are told apart by T.
    for (T* found : world.FindObjectsByType<T>(true)) {
      const engine::Transform* parent = found->transform().parent();
      if (parent != nullptr && parent->gameObject().name() == site) return *found;
    }
    // The function returns a reference and has nothing to return on a miss, so it records the
    // failure with the site's name and then throws to end the test.
    ADD_FAILURE() << "no building at " << site;
    throw std::runtime_error("no building at " + site);
  }
  GatheringBuilding& Camp() { return Site<GatheringBuilding>("LumberCamp"); }
  ResourceStorage& Storage() { return *Camp().storage; }
  engine::Transform& Tree(const std::string& name) { return Named<GatherableResource>(name).transform(); }

  // Steps until `done` holds; false when it did not within `frames`.
  bool StepUntil(const std::function<bool()>& done, int frames = 200) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. With frames = 20 that makes up to 21 checks around 20 steps.
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  std::vector<std::string> WorkerNames() {
    std::vector<std::string> names;
    for (GatheringService* worker : Camp().Gatherers()) names.push_back(worker->gameObject().name());
    return names;
  }

  // Buys the camp and its first level from a stocked run wallet.
  void BuyCampWithTwoWorkers() {
    // The purchase and the level together take 35 wood, leaving 65 of the 100. A bought building
    // starts at level 0 with one worker and level 1 brings the second. The fatal assertions leave
    // this helper but not the calling test.
    Resources().AddResource("wood", 100);
    Resources().AddResource("gold", 20);
    ASSERT_TRUE(Camp().TryPurchase(*Resources().Wallet()));
    ASSERT_TRUE(Camp().TryPurchaseLevelUp(*Resources().Wallet()));
  }
};

TEST_F(WorkersLevelTest, TwoWorkersGatherOnTheirOwnSpotsAndDepositUnitByUnitUntilThePlayerCollects) {
  LoadLevel();
  StandAside();
  EXPECT_FALSE(Camp().gameObject().activeSelf()) << "hidden until bought";
  EXPECT_TRUE(WorkerNames().empty());
  BuyCampWithTwoWorkers();
  EXPECT_TRUE(Camp().gameObject().activeSelf());
  EXPECT_EQ(WorkerNames(), (std::vector<std::string>{"Gatherer 1", "Gatherer 2"}));
  // The copied list keeps both workers at fixed indexes for the rest of the test, however the
  // camp's own list changes.
  const std::vector<GatheringService*> workers = Camp().Gatherers();
  for (GatheringService* worker : workers) EXPECT_EQ(worker->AssignedStorage(), &Storage());

  // Each takes one of the near tree's two spots.
  ASSERT_TRUE(StepUntil([&] { return workers[0]->ReservedSpot() && workers[1]->ReservedSpot(); }));
  // A tree has two spots and each spot takes one worker, so both workers can share the near tree
  // only by holding different spots.
  EXPECT_NE(workers[0]->ReservedSpot(), workers[1]->ReservedSpot());
  for (GatheringService* worker : workers) {
    EXPECT_EQ(worker->ReservedSpot()->transform().parent(), &Tree("Near"));
    EXPECT_EQ(worker->ReservedSpot()->AssignedGatherer(), worker);
  }

  // They gather until full; the load shows on each worker's pile.
  ASSERT_TRUE(StepUntil([&] { return !workers[0]->HasResourceSlotsAvailable(); }));
  // A full worker carries 10 wood, which is five gathers at 2 wood each, and the pile shows one
  // item per unit.
  EXPECT_EQ(workers[0]->Wallet()->GetItemAmount("wood"), 10);
  EXPECT_EQ(workers[0]->walletVisualizer->ItemCount(), 10);

  // Then free the spot and deposit into the camp's storage one unit at a time while its piles grow.
  std::vector<int> deposited;
  // Each event's amount is recorded, so the test can tell twenty deposits of 1 from two deposits
  // of 10; the wallet total would be 20 either way.
  Storage().Wallet()->onItemAdded.Add(this, [&](const std::string&, int amount) { deposited.push_back(amount); });
  ASSERT_TRUE(StepUntil([&] { return Storage().Wallet()->GetItemAmount("wood") >= 20; }, 400));
  EXPECT_EQ(deposited, std::vector<int>(20, 1));
  EXPECT_EQ(Storage().walletVisualizer->ItemCount(), Storage().Wallet()->GetTotalItemAmount());
  EXPECT_EQ(Resources().Wallet()->GetItemAmount("wood"), 100 - 15 - 20) << "workers never pay the run wallet";

  // The player walking into the storage takes everything in it.
  const int stored = Storage().Wallet()->GetItemAmount("wood");
  const int before = Held("wood");
  StandIn(Storage());
  Frames(1);
  EXPECT_EQ(Held("wood"), before + stored);
  EXPECT_TRUE(Storage().Wallet()->IsEmpty());
  EXPECT_EQ(Storage().walletVisualizer->ItemCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

TEST_F(WorkersLevelTest, TheMinePaysAtEveryWaveEndOnceBoughtAndAZeroStatPaysNothing) {
  LoadLevel();
  auto& mine = Site<ResourceGenerationBuilding>("Mine");
  auto& waves = *world.FindAnyObjectByType<WaveManager>();
  // The counter sees every item added to the run wallet, whatever its kind or source, so a payment
  // of 0 that still raised an event would be caught as well.
  int events = 0;
  Resources().Wallet()->onItemAdded.Add(this, [&](const std::string&, int) { ++events; });
  waves.OnWaveEnded();
  EXPECT_EQ(events, 0) << "an unbought, hidden mine earns nothing; the idle mine's 0 raises nothing";

  Resources().AddResource("wood", 25);
  ASSERT_TRUE(mine.TryPurchase(*Resources().Wallet()));
  // The 25 wood added for the purchase raised an event of its own, so the count starts again from
  // zero before the paid waves.
  events = 0;
  waves.OnWaveEnded();
  waves.OnWaveEnded();
  // Two wave ends pay 10 gold, 5 for each. The idle mine hears the same two wave ends, yet the
  // count stays at 2 instead of 4.
  EXPECT_EQ(Held("gold"), 10);
  EXPECT_EQ(events, 2) << "only the bought mine pays";
}

TEST_F(WorkersLevelTest, AResumedRunRestoresLevelsPurchasesStorageAndWorkersWithoutPayingTwice) {
  LoadLevel();
  StandAside();
  BuyCampWithTwoWorkers();
  ASSERT_TRUE(StepUntil([&] { return Storage().Wallet()->GetTotalItemAmount() >= 4; }, 400));
  // The wave change saves the run; a second save in the same frame must not add to it.
  const int wood = Held("wood");
  const int gold = Held("gold");
  // Starting the wave saves once and the next call saves again with no frame in between, so no
  // worker can deposit between the saves. The storage total is read in that same frame, which
  // makes it the amount that was saved.
  ASSERT_TRUE(world.FindAnyObjectByType<WaveManager>()->TryStartNextWave());
  saveLoadSystem->SaveGameWithActiveRun();
  const int saved = Storage().Wallet()->GetTotalItemAmount();
  // A save that appended to the earlier records instead of replacing them would leave 4 here.
  ASSERT_EQ(saveLoadSystem->GameData->ActiveRunData->StorageStats.size(), 2u) << "one record per storage";
  UnloadLevel();

  // The save is read before the level is loaded, so the new buildings find the run data waiting
  // when they come up.
  saveLoadSystem->LoadGame("Player");
  LoadLevel();
  // The player is moved away at once, because standing in the storage would collect the very
  // amount compared below.
  StandAside();
  EXPECT_TRUE(Camp().IsPurchased());
  EXPECT_TRUE(Camp().gameObject().activeSelf());
  EXPECT_EQ(Camp().Stats()->Level(), 1);
  EXPECT_EQ(WorkerNames(), (std::vector<std::string>{"Gatherer 1", "Gatherer 2"}));
  EXPECT_EQ(Storage().Wallet()->GetTotalItemAmount(), saved) << "saved twice, loaded once: neither doubled nor lost";
  EXPECT_EQ(Storage().walletVisualizer->ItemCount(), saved);
  // Restoring the purchase and the level must not charge for them a second time, so the balances
  // match those noted before the save.
  EXPECT_EQ(Held("wood"), wood);
  EXPECT_EQ(Held("gold"), gold);
  EXPECT_FALSE(Site<ResourceGenerationBuilding>("Mine").gameObject().activeSelf()) << "the mine was never bought";
}

TEST_F(WorkersLevelTest, TheQuarryIsBoughtAndLevelledInItsZones) {
  LoadLevel();
  auto& quarry = Site<GatheringBuilding>("Quarry");
  auto& purchase = Site<PurchaseBuildingZone>("Quarry");
  Resources().AddResource("wood", 60);
  Resources().AddResource("stone", 5);
  StandIn(purchase);
  // The zone charges over several frames while the player stands in it, so the purchase is waited
  // for instead of expected at once.
  ASSERT_TRUE(StepUntil([&] { return quarry.IsPurchased(); }, 20));
  EXPECT_TRUE(quarry.gameObject().activeSelf());
  EXPECT_EQ(quarry.Gatherers().size(), 1u);
  EXPECT_EQ(Held("wood"), 40);

  StandIn(*quarry.GetComponentInChildren<LevelUpgradeZone>());
  ASSERT_TRUE(StepUntil([&] { return quarry.Stats()->Level() == 1; }, 20));
  EXPECT_EQ(quarry.Gatherers().size(), 2u);
  EXPECT_EQ(quarry.Gatherers()[1]->gameObject().name(), "Gatherer 2");
  EXPECT_EQ(quarry.Gatherers()[1]->AssignedStorage(), quarry.storage.Get());
  // The purchase took 20 of the 60 wood; the level takes 25 wood and all 5 stone, so 40 - 25 = 15
  // and 5 - 5 = 0. Both lines of a two-resource price are paid.
  EXPECT_EQ(Held("wood"), 15);
  EXPECT_EQ(Held("stone"), 0);
  StandAside();
}

// Every reset of a worker frees the spot it held: a stun (its graph restarts, switched off until the stun ends),
// the player's touch (which takes the load) and its destruction.
TEST_F(WorkersLevelTest, AResetWorkerLetsGoOfItsSpotAndStartsItsGraphAgain) {
  LoadLevel();
  StandAside();
  BuyCampWithTwoWorkers();
  const std::vector<GatheringService*> workers = Camp().Gatherers();
  ASSERT_TRUE(StepUntil([&] { return workers[0]->ReservedSpot() && workers[1]->ReservedSpot(); }));

  // The spot is remembered separately because the worker forgets it on reset; its reservation can
  // then be checked from the spot's side.
  GatheringSpot* spot = workers[0]->ReservedSpot();
  auto& agent = *workers[0]->GetComponent<engine::BehaviourGraphAgent>();
  workers[0]->GetComponent<DebuffManager>()->StunTest();
  // No frame runs between the stun and these checks, so the release and the graph's reset must
  // happen inside the call itself.
  EXPECT_FALSE(spot->IsReserved());
  EXPECT_FALSE(agent.enabled());
  EXPECT_EQ(agent.status(), engine::Node::Status::Uninitialized);
  ASSERT_TRUE(StepUntil([&] { return agent.enabled() && workers[0]->ReservedSpot() != nullptr; }, 20))
      << "the graph runs again from its start once the stun is over";

  // At 2 wood a gather, 4 wood means at least two gathers. The worker then has a load to lose, and
  // the touch can be told from a reset that merely frees the spot.
  ASSERT_TRUE(StepUntil([&] { return workers[1]->Wallet()->GetTotalItemAmount() >= 4; }));
  spot = workers[1]->ReservedSpot();
  const int load = workers[1]->Wallet()->GetTotalItemAmount();
  const int before = Held("wood");
  Player().transform().SetPosition(workers[1]->transform().position());
  Frames(1);
  // The player leaves after a single frame, so the worker is not touched again as it goes back to
  // work.
  StandAside();
  EXPECT_EQ(Held("wood"), before + load);
  EXPECT_TRUE(workers[1]->Wallet()->IsEmpty());
  EXPECT_FALSE(spot->IsReserved());

  // A worker on its way to the storage holds no spot, so the test waits until this one has a
  // reservation that its destruction can free.
  ASSERT_TRUE(StepUntil([&] { return workers[0]->ReservedSpot() != nullptr; }));
  spot = workers[0]->ReservedSpot();
  world.Destroy(&workers[0]->gameObject());
  // Destruction takes effect with the frame, not in the call. After it the worker pointer must not
  // be used, but the spot belongs to the tree and can still be read.
  Frames(1);
  EXPECT_FALSE(spot->IsReserved());
  EXPECT_EQ(Camp().Gatherers().size(), 1u);
  // The extra frames give the camp, the trees and the remaining worker time to log an error if one
  // of them still relied on the destroyed worker.
  Frames(40);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

TEST_F(WorkersLevelTest, ASavedLevelPastTheTableIsReplayedToItsTopLevel) {
  LoadLevel();
  StandAside();
  GameData data;
  data.ActiveRunData = std::make_shared<ActiveRunData>();
  // The record carries the camp's own id, since a record with another id would not be applied to
  // it. The camp counts as bought without any payment in this test.
  data.ActiveRunData->GatheringBuildingStats.emplace_back(Camp().persistentId->Id(), true, 99);
  Camp().Load(data);
  // Load and the refresh belong together and in this order: the first takes in the record, the
  // second follows once the data is there, and the level is read after both.
  Camp().RefreshAfterDataLoad();
  // The saved 99 ends at 2, the highest level the camp has, and the workers match that level: one
  // for the purchase and one for each of the two levels.
  EXPECT_EQ(Camp().Stats()->Level(), 2);
  EXPECT_EQ(WorkerNames(), (std::vector<std::string>{"Gatherer 1", "Gatherer 2", "Gatherer 3"}));
}

}  // namespace
}  // namespace game
