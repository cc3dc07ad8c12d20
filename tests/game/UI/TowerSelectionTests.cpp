/*
 * Plays the tower choice from a charged building zone through the gameplay window to a card press,
 * and checks the effect on the panel, the pause, the wood and the slot. Charging a zone raises a
 * choice, the open window shows the TowerSelection panel for it, and a card's button completes the
 * purchase. The fixture must inject and open the window before a zone is charged, since the window
 * is what brings up the panel. Tests share the level's clock and pause counter, which the choice
 * holds until it is made or closed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/TowerSelection.h"
#include "game/UI/TowerSelectionItem.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"

namespace game {
namespace {

// The shipped tower catalogue and card, in a gameplay window that listens to the level's tower choices.
class TowerSelectionTest : public testing::Test {
 protected:
  TowerSelectionTest() {
    engine::GameObject* windowObject = level.world.CreateGameObject("GameplayWindow");
    // Window and panel stay inactive while their references are filled in, so neither starts half
    // wired.
    windowObject->SetActive(false);
    window = windowObject->AddComponent<GameplayWindow>();
    engine::GameObject* panel = level.world.CreateGameObject("TowerSelection");
    panel->SetActive(false);
    panel->transform().SetParent(&windowObject->transform(), false);
    selection = panel->AddComponent<TowerSelection>();
    selection->towerSelectionItemPrefab =
        engine::TemplateRef<TowerSelectionItem>(&level.database.Load<engine::Template>("templates/ui/tower_card"));
    cards = level.world.CreateGameObject("Cards");
    cards->transform().SetParent(&panel->transform(), false);
    selection->towerSelectionItemParent = &cards->transform();
    window->towerSelection = selection;
    // As the UI manager opens it: injected, whole, from the level's scope.
    level.resolver->InjectGameObject(*windowObject);
    // Opened after the injection, because the window needs the level's services in order to hear
    // its choices.
    window->Open();
    // With a price of 10 per tower, the balance shows how many purchases went through: 90 after
    // one, 100 after none.
    level.Give("wood", 100);
  }

  // A tower slot priced 10 wood with its choice zone at `x`.
  PurchaseChoiceBuildingZone& ChoiceZone(const std::string& name, float x) {
    engine::GameObject* slotObject = level.world.CreateGameObject(name + "Slot");
    // The slot stays inactive until it has its price and its injected services.
    slotObject->SetActive(false);
    slotObject->transform().SetPosition({x, 0.0f, -10.0f});
    auto* slot = slotObject->AddComponent<TowerChoiceSlot>();
    slot->purchaseCost.costs.push_back({{&level.database.Load<ResourceId>("ids/resources/wood"), 10}});
    level.resolver->InjectGameObject(*slotObject);
    slotObject->SetActive(true);
    auto& zone = level.MakeZone<PurchaseChoiceBuildingZone>(name, {x, 0.0f, 0.0f});
    // The zone has to know what it sells before it is started.
    zone.purchasableObject = slot;
    level.Start(zone);
    return zone;
  }
  // Stands in the zone for a full charge at 1 per second.
  void Charge(const PurchaseChoiceBuildingZone& zone) {
    level.Enter(zone);
    level.Frames(4);
  }
  // Reads the panel's own flag, so the result does not depend on whether the window above it is
  // active.
  bool PanelShown() const { return selection->gameObject().activeSelf(); }
  TowerChoiceSlot& Slot(PurchaseChoiceBuildingZone& zone) { return *zone.purchasableObject; }
  // Invokes the button's click event directly, so no pointer position or layout is involved.
  void Press(int card) { selection->Items().at(card)->GetComponent<engine::Button>()->onClick.Invoke(); }

  test::ZoneWorld level{"towers/catalogue"};
  GameplayWindow* window = nullptr;
  TowerSelection* selection = nullptr;
  engine::GameObject* cards = nullptr;
};

TEST_F(TowerSelectionTest, AChoiceShowsOneCardPerCatalogueTowerInOrder) {
  PurchaseChoiceBuildingZone& zone = ChoiceZone("West", 0.0f);
  Charge(zone);
  ASSERT_TRUE(PanelShown());
  // The target is the zone that asked, not the tower slot behind it.
  EXPECT_EQ(selection->TargetSlot(), &zone);
  const std::vector<std::string> titles{"Bolt Tower", "Blast Tower", "Chain Tower"};
  const std::vector<std::string> pictures{"ui/towers/bolt", "ui/towers/blast", "ui/towers/chain"};
  ASSERT_EQ(selection->Items().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TowerSelectionItem& card = *selection->Items()[i];
    EXPECT_EQ(card.title->text(), titles[i]);
    // The text is compared with the card's own data, and the next check rules out that the two
    // match by both being empty.
    EXPECT_EQ(card.description->text(), card.Data()->Description());
    EXPECT_FALSE(card.description->text().empty());
    EXPECT_EQ(card.towerImage->sprite(), pictures[i]);
    EXPECT_EQ(card.transform().parent(), &cards->transform());
  }
}

TEST_F(TowerSelectionTest, PressingACardBuysThatTowerForTheZoneAndHidesThePanel) {
  PurchaseChoiceBuildingZone& zone = ChoiceZone("West", 0.0f);
  Charge(zone);
  EXPECT_EQ(level.loop->PauseCounter(), 1);
  Press(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  EXPECT_EQ(level.world.time().timeScale, 1.0f);
  EXPECT_TRUE(Slot(zone).IsPurchased());
  // Card 1 is the second catalogue entry, Blast Tower, whose type is "blast".
  EXPECT_EQ(Slot(zone).GetCurrentTowerType(), std::optional<std::string>("blast"));
  EXPECT_EQ(level.Held("wood"), 90);
  // A zone that has sold its tower switches itself off, so it cannot charge again.
  EXPECT_FALSE(zone.gameObject().activeSelf());
}

TEST_F(TowerSelectionTest, ASecondRequestListsTheCardsOnceAndAPressBuysForTheSecondZone) {
  PurchaseChoiceBuildingZone& west = ChoiceZone("West", 0.0f);
  PurchaseChoiceBuildingZone& east = ChoiceZone("East", 10.0f);
  Charge(west);
  // An open choice stops the clock at a time scale of 0, and the second zone could not charge
  // until it runs again.
  level.world.time().timeScale = 1.0f;  // something else let the clock run on
  Charge(east);
  EXPECT_EQ(selection->TargetSlot(), &east);
  EXPECT_EQ(selection->Items().size(), 3u);
  // Counts the objects under the parent as well as the list, so cards left over from the first
  // request would be noticed.
  EXPECT_EQ(cards->transform().childCount(), 3);
  EXPECT_FALSE(west.IsWaitingForChoice()) << "the earlier choice was closed";
  // One pause and not two: the first zone's pause was released when the second choice replaced it.
  EXPECT_EQ(level.loop->PauseCounter(), 1);
  Press(2);
  EXPECT_EQ(Slot(east).GetCurrentTowerType(), std::optional<std::string>("chain"));
  EXPECT_FALSE(Slot(west).IsPurchased());
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  // Two zones asked but a single tower was paid for: 100 - 10 = 90.
  EXPECT_EQ(level.Held("wood"), 90);
}

TEST_F(TowerSelectionTest, ClosingThePanelWithoutChoosingLiftsThePauseAndChargesNothing) {
  PurchaseChoiceBuildingZone& zone = ChoiceZone("West", 0.0f);
  Charge(zone);
  ASSERT_EQ(level.world.time().timeScale, 0.0f);
  // Closes the panel itself, without going through a card or the window.
  selection->Close();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  EXPECT_EQ(level.world.time().timeScale, 1.0f);
  EXPECT_FALSE(Slot(zone).IsPurchased());
  EXPECT_EQ(level.Held("wood"), 100);
  // The zone stays active, unlike after a purchase, so it can still sell its tower.
  EXPECT_TRUE(zone.gameObject().activeSelf());
}

}  // namespace
}  // namespace game
