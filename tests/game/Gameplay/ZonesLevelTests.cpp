/*
 * Plays one run of a fixture level from first load through save, unload and resume. The test
 * stands the player in one zone after another, steps frames until each purchase completes, and
 * checks the wood left against the running total. A wave start then writes the save, and a second
 * load must rebuild the same purchases, levels and prices. The steps depend on each other: each
 * expected amount assumes that the purchases before it went through.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SceneAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeParentOverride.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/PurchaseBuildingZone.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/Gameplay/Zones/StrongholdPurchaseSectionZone.h"
#include "game/Gameplay/Zones/StrongholdUpgradeZone.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/TowerSelection.h"
#include "game/UI/UIManager.h"
#include "tests/game/Gameplay/FixtureLevelTest.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"
#include "tests/support/TempDirectory.h"

namespace game {
namespace {

// The zones fixture level: a ground with a navigation surface, the shipped stronghold and player, a unit and a
// tower slot with their zones, the stronghold's zones.
class ZonesLevelTest : public test::FixtureLevelTest {
 protected:
  ZonesLevelTest() : FixtureLevelTest("ZonesLevel", "tests/zones/level") {}
};

TEST_F(ZonesLevelTest, ThePlayerBuysInZonesAndAResumedRunKeepsWhatWasBought) {
  LoadLevel();
  // The whole vector is compared, so a load must report exactly one entry: false for a fresh run
  // here, true for the resumed one below.
  EXPECT_EQ(initialized, std::vector<bool>{false});
  auto& yard = Named<StrongholdPurchaseSectionZone>("YardZone");
  EXPECT_TRUE(yard.IsInitialized()) << "the level start reaches hidden zones too";
  Resources().AddResource("wood", 100);
  Resources().AddResource("gold", 20);
  EXPECT_EQ(WoodShown(), "100");

  // A unit, at half a charge per second.
  auto& barracksZone = Named<PurchaseBuildingZone>("BarracksZone");
  auto& barracks = Named<PlayerOwnedUnitController>("Barracks");
  EXPECT_FALSE(barracks.gameObject().activeSelf());
  StandIn(barracksZone);
  // At a quarter second a frame, seven frames charge 7 x 0.25 x 0.5 = 0.875, just short of a
  // purchase; the eighth reaches 1.0.
  Frames(7);
  EXPECT_FALSE(barracks.IsPurchased());
  Frames(1);
  EXPECT_TRUE(barracks.IsPurchased());
  EXPECT_TRUE(barracks.gameObject().activeSelf());
  EXPECT_FALSE(barracksZone.gameObject().activeSelf());
  // The player still stands on the spot, so a zone that kept charging after its sale would take
  // wood again and leave less than 95.
  Frames(4);
  EXPECT_EQ(Held("wood"), 95) << "paid once";
  EXPECT_EQ(WoodShown(), "95");

  // A tower slot: the choice stops the game, with the counted pause, until a card is pressed.
  auto& slotZone = Named<PurchaseChoiceBuildingZone>("SlotZone");
  auto& slot = Named<TowerChoiceSlot>("Slot");
  StandIn(slotZone);
  Frames(4);
  TowerSelection& panel = *window->towerSelection;
  ASSERT_TRUE(panel.gameObject().activeInHierarchy());
  EXPECT_EQ(loop->PauseCounter(), 1);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  ASSERT_EQ(panel.Items().size(), 2u);
  // Time scale is 0 and no card is chosen yet, so standing in the zone through more frames must
  // cost nothing.
  Frames(4);
  EXPECT_EQ(Held("wood"), 95);
  // Pressing the card does the buying: it releases the one pause, closes the panel, places the
  // archer and takes 10 wood, 95 to 85.
  panel.Items()[0]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(loop->PauseCounter(), 0);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(slot.GetCurrentTowerType(), std::optional<std::string>("archer"));
  EXPECT_EQ(Held("wood"), 85);
  EXPECT_FALSE(slotZone.gameObject().activeSelf());

  // The tower's own level-up zone.
  auto& towerZone = *slot.TowerInstance()->GetComponentInChildren<LevelUpgradeZone>();
  // Tower levels count from 0, so this label prices the step to level 1. Buying it takes 82 from
  // 85 and moves the label on to the next price, 4.
  EXPECT_EQ(test::ZoneWorld::Price(towerZone), "3");
  StandIn(towerZone);
  Frames(4);
  EXPECT_EQ(slot.GetCurrentTowerLevel(), 1);
  EXPECT_EQ(Held("wood"), 82);
  EXPECT_EQ(test::ZoneWorld::Price(towerZone), "4");

  // The stronghold's next level.
  auto& keepZone = Named<StrongholdUpgradeZone>("StrongholdZone");
  StandIn(keepZone);
  Frames(4);
  auto& stronghold = Named<Stronghold>("Stronghold");
  EXPECT_EQ(stronghold.Stats->Level(), 1);
  // The stronghold's step to level 1 costs 12 wood, 82 to 70. This is the balance the save has to
  // carry.
  EXPECT_EQ(Held("wood"), 70);

  // The wave change saves the run.
  StandAside();
  // The player leaves the zone first, so no further upgrade is charged while these frames run and
  // the saved balance stays at 70.
  Frames(2);
  WaveManager& waves = *world.FindAnyObjectByType<WaveManager>();
  ASSERT_EQ(waves.CurrentWaveIndex(), 0) << "walking started the first wave";
  ASSERT_TRUE(waves.TryStartNextWave());
  Resources().AddResource("wood", 1000);  // after the save: not kept
  UnloadLevel();

  // The save has to be read before the level loads, since the level start picks between a fresh
  // and a resumed run by the data it finds.
  saveLoadSystem->LoadGame("Player");
  ASSERT_TRUE(saveLoadSystem->GameData->ActiveRunData);
  LoadLevel();
  EXPECT_EQ(initialized, std::vector<bool>{true});
  // A balance of 1070 would mean that something wrote the save again after the wave started, for
  // instance on unload.
  EXPECT_EQ(Held("wood"), 70);
  EXPECT_EQ(Held("gold"), 20);
  EXPECT_EQ(WoodShown(), "70");
  EXPECT_EQ(world.FindAnyObjectByType<WaveManager>()->CurrentWaveIndex(), 0);
  // Objects are looked up again by name because the references taken before the unload belong to
  // the first load.
  auto& resumedSlot = Named<TowerChoiceSlot>("Slot");
  EXPECT_TRUE(resumedSlot.IsPurchased());
  ASSERT_NE(resumedSlot.TowerInstance(), nullptr);
  EXPECT_EQ(resumedSlot.GetCurrentTowerType(), std::optional<std::string>("archer"));
  EXPECT_EQ(resumedSlot.GetCurrentTowerLevel(), 1);
  auto& resumedTowerZone = *resumedSlot.TowerInstance()->GetComponentInChildren<LevelUpgradeZone>();
  EXPECT_TRUE(resumedTowerZone.gameObject().activeSelf());
  // The label is worked out anew from the restored level: 4 is the price after level 1, while 3
  // would mean the tower came back at level 0.
  EXPECT_EQ(test::ZoneWorld::Price(resumedTowerZone), "4");
  EXPECT_FALSE(Named<PurchaseChoiceBuildingZone>("SlotZone").gameObject().activeSelf());
  EXPECT_TRUE(Named<PlayerOwnedUnitController>("Barracks").IsPurchased());
  EXPECT_TRUE(Named<PlayerOwnedUnitController>("Barracks").gameObject().activeSelf());
  EXPECT_FALSE(Named<PurchaseBuildingZone>("BarracksZone").gameObject().activeSelf());
  EXPECT_EQ(Named<Stronghold>("Stronghold").Stats->Level(), 1);
  EXPECT_EQ(test::ZoneWorld::Price(Named<StrongholdUpgradeZone>("StrongholdZone")), "25");

  // Still for sale after the resume: the tower's next level.
  StandIn(resumedTowerZone);
  // Buying after the resume shows that the restored zone still works and is not merely displayed.
  // This level costs two resources: wood goes from 70 to 66 and gold from 20 to 18.
  Frames(4);
  EXPECT_EQ(resumedSlot.GetCurrentTowerLevel(), 2);
  EXPECT_EQ(Held("wood"), 66);
  EXPECT_EQ(Held("gold"), 18);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
