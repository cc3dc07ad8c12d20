/*
 * Checks zones that sell something to a player who stands in them: a charge rises while the player
 * is inside and can pay, drains otherwise, and buys at 1. Frames last a quarter second, so a
 * charge speed of 1 fills in 4 frames and 0.5 in 8. Tests set a zone's fields first and then call
 * Start, which binds it to its target and shows the price. The fixtures build on each other: the
 * base one sells a unit, the derived ones a stronghold level or section, or a tower slot whose
 * type is asked for first.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Slider.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/PurchaseBuildingZone.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/Gameplay/Zones/StrongholdPurchaseSectionZone.h"
#include "game/Gameplay/Zones/StrongholdUpgradeZone.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"

namespace game {
namespace {

// Compares addresses, so it finds this very source and not another one playing the same clip.
bool Contains(const std::vector<engine::Ref<engine::AudioSource>>& pool, const engine::AudioSource* source) {
  for (const auto& s : pool) {
    if (s.Get() == source) return true;
  }
  return false;
}

class UpgradeZoneTest : public testing::Test {
 protected:
  // The fixture's purchasable unit (5 wood; levels at 3 wood, 4 wood + 2 gold, 6 wood) and its zone.
  PurchaseBuildingZone& UnitZone(float chargeSpeed) {
    // The unit stands 10 units from the zone so that the two do not overlap. The zone is returned
    // unstarted, which lets each test add clips, markers or a slider before Start.
    unit = &level.Make<PlayerOwnedUnitController>("tests/zones/unit", {0.0f, 0.0f, -10.0f});
    PurchaseBuildingZone& zone = level.MakeZone<PurchaseBuildingZone>("UnitZone", {0.0f, 0.0f, 0.0f});
    zone.chargeSpeed = chargeSpeed;
    zone.purchasableObject = &unit->gameObject();
    // Counts how often the zone announces a purchase, which for a choice zone is not the same as
    // how often something is bought.
    zone.OnPurchase.Add(this, [this] { ++purchases; });
    return zone;
  }

  // Loading the same name again gives the same asset, so tests can compare clips by address.
  engine::AudioClip& Clip(const std::string& name) { return level.database.Load<engine::AudioClip>("audio/" + name); }

  test::ZoneWorld level;
  PlayerOwnedUnitController* unit = nullptr;
  int purchases = 0;
};

TEST_F(UpgradeZoneTest, APurchaseBuysOnceAfterOneOverChargeSpeedSecondsWithTheConstructionSoundLooping) {
  PurchaseBuildingZone& zone = UnitZone(0.5f);
  zone.disableAfterPurchase = false;
  zone.constructionAudioClip = &Clip("chop");
  zone.constructionCompletedAudioClip = &Clip("click");
  level.Start(zone);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "5");
  level.Give("wood", 12);
  level.Enter(zone);
  level.Frames(7);  // 1.75 s
  EXPECT_FALSE(unit->IsPurchased());
  // Each frame adds 0.5 x 0.25 = 0.125, so 7 frames give 0.875 and the eighth reaches 1.
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.875f);
  engine::AudioSource* loop = zone.ConstructionAudioSource();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->clip(), &Clip("chop"));
  EXPECT_TRUE(loop->loop());
  EXPECT_TRUE(loop->isPlaying());
  // The looping source is held in the reserved pool, where another sound cannot take it over while
  // the zone still needs it.
  EXPECT_TRUE(Contains(level.soundManager->reservedAudioSourcePool, loop)) << "kept out of the rotation";

  level.Frames(1);  // 2 s
  EXPECT_TRUE(unit->IsPurchased());
  EXPECT_TRUE(unit->gameObject().activeSelf());
  // 12 - 5 = 7, which would pay for the unit once more. The 8 frames at the end are as long as a
  // full charge, so an unchanged 7 shows that the zone really stopped selling.
  EXPECT_EQ(level.Held("wood"), 7);
  EXPECT_EQ(purchases, 1);
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.0f);
  EXPECT_FALSE(zone.gameObject().activeSelf()) << "nothing is left to sell, whatever disableAfterPurchase says";
  EXPECT_EQ(zone.ConstructionAudioSource(), nullptr);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_TRUE(level.soundManager->reservedAudioSourcePool.empty());
  bool completed = false;
  // The completion sound is a one-shot from the shared pool, so the search asks for a source that
  // plays this clip and does not loop.
  for (const auto& source : level.soundManager->audioSourcePool) {
    completed = completed || (source->isPlaying() && source->clip() == &Clip("click") && !source->loop());
  }
  EXPECT_TRUE(completed);
  level.Frames(8);
  EXPECT_EQ(level.Held("wood"), 7) << "paid once";
}

TEST_F(UpgradeZoneTest, AShippedTowerBoughtInAZoneGrowsIntoPlace) {
  auto& prefab = level.database.Load<engine::Template>("templates/towers/tower_bolt");
  auto& tower = *level.resolver->Instantiate(prefab, {0.0f, 0.0f, -10.0f}, engine::Quat::identity())
                     .GetComponent<PlayerOwnedUnitController>();
  // The tower must be marked as purchasable before Initialize, which then hides it until it is
  // bought.
  tower.isPurchasable = true;
  tower.Initialize();
  ASSERT_FALSE(tower.gameObject().activeSelf());
  PurchaseBuildingZone& zone = level.MakeZone<PurchaseBuildingZone>("TowerZone", {0.0f, 0.0f, 0.0f});
  zone.purchasableObject = &tower.gameObject();
  level.Start(zone);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "15");
  level.Give("wood", 15);
  level.Enter(zone);
  level.Frames(4);
  ASSERT_TRUE(tower.IsPurchased());
  const engine::Transform& visual = tower.transform().Find("Visual")->gameObject().transform();
  // The fourth frame completes the charge and shows the tower, whose visual starts at scale 0. Two
  // more frames, half a second, bring it to full size.
  EXPECT_FLOAT_EQ(visual.localScale().x, 0.0f);
  level.Frames(2);
  EXPECT_FLOAT_EQ(visual.localScale().x, 1.0f);
}

TEST_F(UpgradeZoneTest, TheChargeDrainsAsFastAsItRisesAndResumesFromWhatIsLeft) {
  PurchaseBuildingZone& zone = UnitZone(1.0f);
  auto* slider = zone.gameObject().AddComponent<engine::Slider>();
  zone.progressSlider = slider;
  level.Start(zone);
  level.Give("wood", 5);
  level.Enter(zone);
  level.Frames(3);
  // Three frames at 0.25 give 0.75. One frame outside takes 0.25 away, leaving 0.5, and one back
  // inside restores 0.75; the frame after that buys. A charge that reset on leaving would stand at
  // 0.25 after the return.
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.75f);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  level.Leave();
  level.Frames(1);
  EXPECT_FALSE(zone.IsPlayerInZone());
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  level.Enter(zone);
  level.Frames(1);
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.75f);
  EXPECT_FALSE(unit->IsPurchased());
  level.Frames(1);
  EXPECT_TRUE(unit->IsPurchased());
}

TEST_F(UpgradeZoneTest, StandingInsideUnableToPayDrainsSilentlyUntilTheWalletCanPay) {
  PurchaseBuildingZone& zone = UnitZone(1.0f);
  zone.constructionAudioClip = &Clip("chop");
  engine::GameObject* can = level.world.CreateGameObject("Can");
  engine::GameObject* cant = level.world.CreateGameObject("Cant");
  zone.canAffordVisuals = can;
  zone.cantAffordVisuals = cant;
  level.Start(zone);
  // One wood short of the price of 5.
  level.Give("wood", 4);
  EXPECT_FALSE(can->activeSelf());
  EXPECT_TRUE(cant->activeSelf());
  level.Enter(zone);
  // Four frames would be a full charge at this speed, so a charge of 0 shows that it never rose
  // while the wallet was short.
  level.Frames(4);
  EXPECT_TRUE(zone.IsPlayerInZone());
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.0f);
  EXPECT_EQ(zone.ConstructionAudioSource(), nullptr);
  level.Give("wood", 1);
  EXPECT_TRUE(can->activeSelf()) << "the wallet's change refreshes the markers at once";
  EXPECT_FALSE(cant->activeSelf());
  // The player has not left and entered again; being inside is enough for the charge and its sound
  // to start once the wallet can pay.
  level.Frames(1);
  EXPECT_NE(zone.ConstructionAudioSource(), nullptr);
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.25f);
}

TEST_F(UpgradeZoneTest, ALevelUpZoneShowsTheNextLevelsFirstPriceLineAndHidesAfterTheLastLevel) {
  unit = &level.Make<PlayerOwnedUnitController>("tests/zones/unit", {0.0f, 0.0f, -10.0f});
  // Makes the unit count as bought without a payment, so the zone has levels to sell right away.
  unit->InitializeFromPurchase();
  LevelUpgradeZone& zone = level.MakeZone<LevelUpgradeZone>("LevelZone", {0.0f, 0.0f, 0.0f});
  zone.target = &unit->gameObject();
  level.Start(zone);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "3");
  // 13 wood is exactly the sum of the three levels, 3 + 4 + 6, and 2 gold is what the second one
  // adds, so both balances must end at 0.
  level.Give("wood", 13);
  level.Give("gold", 2);
  level.Enter(zone);
  level.Frames(4);
  EXPECT_EQ(unit->Stats()->Level(), 1);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "4") << "4 wood and 2 gold: the first line only";
  // The player never leaves the zone. After each purchase the charge starts from 0 again, so every
  // further level takes another 4 frames.
  level.Frames(4);
  EXPECT_EQ(unit->Stats()->Level(), 2);
  EXPECT_EQ(level.Held("gold"), 0);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "6");
  EXPECT_TRUE(zone.gameObject().activeSelf());
  level.Frames(4);
  EXPECT_EQ(unit->Stats()->Level(), 3);
  EXPECT_EQ(level.Held("wood"), 0);
  EXPECT_FALSE(zone.gameObject().activeSelf()) << "no level is left";
}

TEST_F(UpgradeZoneTest, AWalletChangeWhileDisabledLeavesTheMarkersAndReenablingRefreshesThem) {
  PurchaseBuildingZone& zone = UnitZone(1.0f);
  engine::GameObject* can = level.world.CreateGameObject("Can");
  zone.canAffordVisuals = can;
  level.Start(zone);
  EXPECT_FALSE(can->activeSelf());
  zone.SetEnabled(false);
  // 5 wood is the full price, so the marker would turn on here if the disabled zone still followed
  // the wallet.
  level.Give("wood", 5);
  EXPECT_FALSE(can->activeSelf());
  // No frame passes before the check, so the refresh has to happen as part of enabling.
  zone.SetEnabled(true);
  EXPECT_TRUE(can->activeSelf());
}

// A zone that is switched off or goes away mid-charge.
struct InterruptionCase {
  std::string name;
  // Receives the world as well as the zone, because one case destroys the zone's object through
  // it. After that call the zone reference may be dead.
  std::function<void(test::ZoneWorld&, UpgradeZone&)> interrupt;
};
void PrintTo(const InterruptionCase& c, std::ostream* os) { *os << c.name; }

class ZoneInterruptionTest : public UpgradeZoneTest, public testing::WithParamInterface<InterruptionCase> {};

TEST_P(ZoneInterruptionTest, TheLoopingConstructionSoundStopsAndItsSourceGoesBackToTheRotation) {
  PurchaseBuildingZone& zone = UnitZone(0.5f);
  zone.constructionAudioClip = &Clip("chop");
  level.Start(zone);
  level.Give("wood", 5);
  level.Enter(zone);
  // Two frames at 0.125 make a charge of 0.25, far from a purchase, so the sound can stop only
  // because of the interruption.
  level.Frames(2);
  engine::AudioSource* loop = zone.ConstructionAudioSource();
  ASSERT_NE(loop, nullptr);
  ASSERT_TRUE(loop->isPlaying());
  GetParam().interrupt(level, zone);
  // Everything from here on is read from the source and the sound manager's pools, not from the
  // zone, which one of the cases has destroyed.
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_TRUE(level.soundManager->reservedAudioSourcePool.empty());
  EXPECT_TRUE(Contains(level.soundManager->audioSourcePool, loop));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneInterruptionTest,
    testing::Values(
        InterruptionCase{"ObjectHidden", [](test::ZoneWorld&, UpgradeZone& z) { z.gameObject().SetActive(false); }},
        InterruptionCase{"ComponentDisabled", [](test::ZoneWorld&, UpgradeZone& z) { z.SetEnabled(false); }},
        InterruptionCase{"ObjectDestroyed",
                         [](test::ZoneWorld& w, UpgradeZone& z) { w.world.DestroyImmediate(&z.gameObject()); }}),
    [](const testing::TestParamInfo<InterruptionCase>& info) { return info.param.name; });

TEST_F(UpgradeZoneTest, AZoneShownAgainAfterThePlayerLeftWhileItWasHiddenDoesNotCharge) {
  PurchaseBuildingZone& zone = UnitZone(1.0f);
  level.Start(zone);
  level.Give("wood", 5);
  level.Enter(zone);
  level.Frames(1);
  // The player is inside when the zone is hidden and walks out while it is, so the zone cannot
  // rely on having noticed the exit.
  zone.gameObject().SetActive(false);
  level.Leave();
  level.Frames(1);
  zone.gameObject().SetActive(true);
  // Six frames would be more than a full charge with a wallet that can pay. The charge of 0 also
  // shows that the 0.25 gained before hiding is gone.
  level.Frames(6);
  EXPECT_FALSE(unit->IsPurchased());
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.0f);
}

// A zone whose target lacks what its kind sells.
struct MissingContractCase {
  std::string name;
  // Returns a reference to the common base, so one test body can drive every kind of zone.
  std::function<UpgradeZone&(test::ZoneWorld&)> make;
  std::string error;
};
void PrintTo(const MissingContractCase& c, std::ostream* os) { *os << c.name; }

class MissingContractTest : public UpgradeZoneTest, public testing::WithParamInterface<MissingContractCase> {};

TEST_P(MissingContractTest, TheZoneLogsOnceAndStaysInert) {
  // Capturing starts before the zone is made, so an error logged that early would be counted too.
  engine::LogCapture log;
  UpgradeZone& zone = GetParam().make(level);
  // The label is noted before Start, as the zone must leave the text exactly as it came.
  const std::string label = test::ZoneWorld::Price(zone);
  level.Start(zone);
  level.Give("wood", 100);
  level.Enter(zone);
  level.Frames(8);
  // Hiding, showing and refreshing after a load are each a chance for the zone to bind to its
  // target again, and so to log the same error a second time.
  zone.gameObject().SetActive(false);
  zone.gameObject().SetActive(true);
  zone.RefreshAfterDataLoad();
  level.Frames(8);
  // The whole list is compared, so a repeated message fails the test just as a wrong text does.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
  EXPECT_FALSE(zone.IsInitialized());
  EXPECT_FLOAT_EQ(zone.CurrentCharge(), 0.0f);
  EXPECT_EQ(test::ZoneWorld::Price(zone), label) << "no price is shown";
  EXPECT_TRUE(zone.gameObject().activeSelf());
  EXPECT_EQ(level.Held("wood"), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingContractTest,
    testing::Values(MissingContractCase{"LevelUpTargetWithoutLevels",
                                        [](test::ZoneWorld& w) -> UpgradeZone& {
                                          // The explicit return type on these lambdas matters: a
                                          // deduced one would drop the reference and name the
                                          // concrete zone by value.
                                          auto& z = w.MakeZone<LevelUpgradeZone>("Zone", {0.0f, 0.0f, 0.0f});
                                          // A bare object has no component that sells levels, so
                                          // the target is set but unusable, and the message names
                                          // it.
                                          z.target = w.world.CreateGameObject("Rock");
                                          return z;
                                        },
                                        "No IPurchasable component found on the target Rock."},
                    MissingContractCase{"PurchaseTargetNotForSale",
                                        [](test::ZoneWorld& w) -> UpgradeZone& {
                                          auto& z = w.MakeZone<PurchaseBuildingZone>("Zone", {0.0f, 0.0f, 0.0f});
                                          z.purchasableObject = w.world.CreateGameObject("Rock");
                                          return z;
                                        },
                                        "No IPurchasable component found on the target Rock."},
                    MissingContractCase{"ChoiceWithoutSlot",
                                        [](test::ZoneWorld& w) -> UpgradeZone& {
                                          // Nothing is assigned to the zone, so the message has no
                                          // target to name and says "null".
                                          return w.MakeZone<PurchaseChoiceBuildingZone>("Zone", {0.0f, 0.0f, 0.0f});
                                        },
                                        "No IPurchasable component found on the target null."},
                    MissingContractCase{"StrongholdLevelWithoutStronghold",
                                        [](test::ZoneWorld& w) -> UpgradeZone& {
                                          // With no stronghold to name, the message carries the
                                          // zone's own name so that it can be found in the level.
                                          return w.MakeZone<StrongholdUpgradeZone>("Zone", {0.0f, 0.0f, 0.0f});
                                        },
                                        "No Stronghold set on the zone Zone."},
                    MissingContractCase{"SectionWithoutSection",
                                        [](test::ZoneWorld& w) -> UpgradeZone& {
                                          return w.MakeZone<StrongholdPurchaseSectionZone>("Zone", {0.0f, 0.0f, 0.0f});
                                        },
                                        "No Stronghold or section set on the zone Zone."}),
    [](const testing::TestParamInfo<MissingContractCase>& info) { return info.param.name; });

TEST_F(UpgradeZoneTest, AZoneWhosePriceIsEmptyHidesItselfThoughItsTargetIsForSale) {
  // The slot gets no price, which leaves its cost list empty.
  auto* slot = level.world.CreateGameObject("Slot")->AddComponent<TowerChoiceSlot>();
  auto& zone = level.MakeZone<PurchaseChoiceBuildingZone>("Zone", {0.0f, 0.0f, 0.0f});
  zone.purchasableObject = slot;
  level.Start(zone);
  // The slot is still unsold, so the zone hides because of the empty price and not because its
  // stock has run out.
  EXPECT_TRUE(zone.HasPurchasesRemaining());
  EXPECT_FALSE(zone.gameObject().activeSelf());
}

// The base fixture is complete before this constructor runs, so the level is ready for the
// stronghold. The refresh is done here as well, and each test starts its zone on a stronghold that
// is already set up.
class StrongholdZoneTest : public UpgradeZoneTest {
 protected:
  StrongholdZoneTest() {
    stronghold = &level.Make<Stronghold>("templates/stronghold", {0.0f, 0.0f, 20.0f});
    stronghold->RefreshAfterDataLoad();
  }
  Stronghold* stronghold = nullptr;
};

TEST_F(StrongholdZoneTest, TheLevelZoneBuysTheNextLevelAndShowsTheOneAfter) {
  auto& zone = level.MakeZone<StrongholdUpgradeZone>("Keep", {0.0f, 0.0f, 0.0f});
  zone.target = stronghold;
  level.Start(zone);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "12");
  level.Give("wood", 17);
  level.Enter(zone);
  level.Frames(4);
  EXPECT_EQ(stronghold->Stats->Level(), 1);
  // 17 - 12 = 5. That does not cover the next price of 25, yet the zone stays visible, since it
  // hides when there is nothing left to sell and not when the wallet is short.
  EXPECT_EQ(level.Held("wood"), 5);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "25");
  EXPECT_TRUE(zone.gameObject().activeSelf());
}

TEST_F(StrongholdZoneTest, TheSectionZoneBuysItsSectionOnceAndHides) {
  auto& zone = level.MakeZone<StrongholdPurchaseSectionZone>("Yard", {0.0f, 0.0f, 0.0f});
  zone.target = stronghold;
  StrongholdSection* yard = stronghold->transform().Find("Yard")->gameObject().GetComponent<StrongholdSection>();
  zone.sectionToPurchase = yard;
  level.Start(zone);
  EXPECT_EQ(test::ZoneWorld::Price(zone), "15");
  level.Give("wood", 40);
  level.Enter(zone);
  level.Frames(4);
  EXPECT_TRUE(yard->IsPurchased());
  // 40 - 15 = 25, enough for the same price again, so the zone hides because its one section is
  // sold.
  EXPECT_EQ(level.Held("wood"), 25);
  EXPECT_FALSE(zone.gameObject().activeSelf());
}

// Wires the whole path of a tower choice: the zone charges, a request goes out on the channel, and
// the test itself plays the part of the choice screen by calling the zone back. The requests are
// kept in a list, so tests can check both how many came and from which zone.
class ChoiceZoneTest : public UpgradeZoneTest {
 protected:
  ChoiceZoneTest() {
    engine::GameObject* slotObject = level.world.CreateGameObject("Slot");
    // The slot is inactive while it is priced and injected, and it is active before the zone
    // starts on it, because the zone reads its price at Start.
    slotObject->SetActive(false);
    slotObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    slot = slotObject->AddComponent<TowerChoiceSlot>();
    slot->purchaseCost.costs.push_back({{&level.database.Load<ResourceId>("ids/resources/wood"), 10}});
    level.resolver->InjectGameObject(*slotObject);
    slotObject->SetActive(true);
    zone = &level.MakeZone<PurchaseChoiceBuildingZone>("Choice", {0.0f, 0.0f, 0.0f});
    zone->purchasableObject = slot;
    zone->OnPurchase.Add(this, [this] { ++purchases; });
    level.Start(*zone);
    // Subscribed before the player enters in any test, so the first request is not missed.
    level.resolver->Resolve<TowerChoiceRequestedChannel>().Subscribe(
        [this](const TowerChoiceRequestedEvent& e) { requests.push_back(e.PurchaseChoiceBuildingZone.Get()); });
  }

  TowerTypeId* Archer() { return &level.database.Load<TowerTypeId>("tests/zones/archer_type"); }
  // Full charge at 1 per second.
  void Charge() {
    level.Enter(*zone);
    level.Frames(4);
  }

  TowerChoiceSlot* slot = nullptr;
  PurchaseChoiceBuildingZone* zone = nullptr;
  std::vector<PurchaseChoiceBuildingZone*> requests;
};

TEST_F(ChoiceZoneTest, AFullChargeAsksForAChoiceAndPausesThenTheChoiceBuysTheSlot) {
  level.Give("wood", 15);
  Charge();
  EXPECT_EQ(requests, std::vector<PurchaseChoiceBuildingZone*>{zone});
  // For this kind of zone the event marks a completed charge. A listener must not take it as proof
  // that the slot is bought or that wood was spent.
  EXPECT_EQ(purchases, 1) << "raised before the player has chosen";
  EXPECT_EQ(level.loop->PauseCounter(), 1);
  EXPECT_EQ(level.world.time().timeScale, 0.0f);
  EXPECT_FALSE(slot->IsPurchased());
  EXPECT_TRUE(zone->gameObject().activeSelf());
  EXPECT_EQ(level.Held("wood"), 15);
  level.Frames(4);
  // The frames advance no game time at scale 0, so the player standing inside neither builds up a
  // new charge nor sends a second request.
  EXPECT_FLOAT_EQ(zone->CurrentCharge(), 0.0f) << "a stopped clock holds the zone";

  zone->SetTowerToPurchase(Archer());
  // The zone takes the type asset, but the slot stores its string value, the same form that a slot
  // keeps in its save record.
  EXPECT_EQ(slot->TowerToPurchase(), "archer");
  zone->PurchaseTower();
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  EXPECT_EQ(level.world.time().timeScale, 1.0f);
  EXPECT_TRUE(slot->IsPurchased());
  ASSERT_NE(slot->TowerInstance(), nullptr);
  // 15 - 10 = 5. The wood leaves the wallet here, when the choice is confirmed, and not when the
  // charge was full.
  EXPECT_EQ(level.Held("wood"), 5);
  EXPECT_FALSE(zone->gameObject().activeSelf());
}

TEST_F(ChoiceZoneTest, ASecondRequestWhileTheChoiceIsOpenDoesNotStackASecondPause) {
  level.Give("wood", 15);
  Charge();
  ASSERT_EQ(level.loop->PauseCounter(), 1);
  level.world.time().timeScale = 1.0f;  // something else let the clock run again
  level.Frames(4);
  // With the clock running again the zone fills once more and repeats its request, but the pause
  // it already holds is not taken twice.
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(level.loop->PauseCounter(), 1);
  zone->SetTowerToPurchase(Archer());
  zone->PurchaseTower();
  // One confirmation lifts the pause completely. With a second pause stacked, the counter would
  // stay at 1 here and the clock would not run on.
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  EXPECT_EQ(level.world.time().timeScale, 1.0f);
  EXPECT_EQ(level.Held("wood"), 5);
}

TEST_F(ChoiceZoneTest, ClosingTheChoiceWithoutChoosingLiftsThePauseAndTakesNothing) {
  level.Give("wood", 15);
  Charge();
  zone->CancelTowerChoice();
  EXPECT_EQ(level.loop->PauseCounter(), 0);
  EXPECT_EQ(level.world.time().timeScale, 1.0f);
  EXPECT_FALSE(slot->IsPurchased());
  EXPECT_EQ(level.Held("wood"), 15);
  EXPECT_TRUE(zone->gameObject().activeSelf()) << "the slot is still for sale";
  // The zone no longer holds a pause, so cancelling again must leave the counter alone instead of
  // taking it below 0 or lifting a pause held by something else.
  zone->CancelTowerChoice();
  EXPECT_EQ(level.loop->PauseCounter(), 0) << "nothing more to lift";
  // The player never left the zone, so once time runs again 4 more frames complete a charge. The
  // second request then takes a fresh pause, which brings the counter back to 1.
  level.Frames(4);
  EXPECT_EQ(requests.size(), 2u) << "standing on, the player is asked again";
  EXPECT_EQ(level.loop->PauseCounter(), 1);
}

}  // namespace
}  // namespace game
