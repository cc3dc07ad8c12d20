/*
 * Checks a slot that sells one tower of a type picked at run time, and the catalogue lookup by
 * type value. The fixture hands out slots that are already configured, injected and active; a
 * purchase test then stocks the wallet, sets the type by its string value and calls TryPurchase,
 * in that order. The save tests carry a GameData by hand from Save to Load, so no save file takes
 * part, and a slot finds its record by persistent id. The last test needs no world and queries a
 * TowerDataCollection directly.
 */
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

// GoogleTest builds a new fixture for each test, so wood, slots and assets never carry over from
// one test to the next.
class TowerChoiceSlotTest : public testing::Test {
 protected:
  // A slot at (4, 0, 2) turned a quarter round, priced 10 wood, with the persistent id 9.9.9.n.
  TowerChoiceSlot& Slot(unsigned n = 1) {
    engine::GameObject* object = level.world.CreateGameObject("Slot");
    // The object stays inactive while the id, the price and the injected services are put in
    // place, so nothing that runs on activation meets a half-configured slot.
    object->SetActive(false);
    object->transform().SetPositionAndRotation({4.0f, 0.0f, 2.0f}, engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    auto* id = object->AddComponent<PersistentID>();
    id->SetId(SerializableGuid(9, 9, 9, n));
    auto* slot = object->AddComponent<TowerChoiceSlot>();
    slot->persistentID = id;
    slot->purchaseCost = assets.Price({{"wood", 10}});
    // Injection follows the adding of both components, because it can reach just the components
    // the object has at that moment.
    level.resolver->InjectGameObject(*object);
    object->SetActive(true);
    return *slot;
  }

  // The slot's records live in ChoiceTowersData, which hangs off this pointer, so the run data has
  // to exist before Save, Load or a hand-made record uses it.
  GameData SavedRun() {
    GameData data;
    data.ActiveRunData = std::make_shared<ActiveRunData>();
    return data;
  }

  test::ZoneWorld level;
  test::TestAssets assets;
};

TEST_F(TowerChoiceSlotTest, BuyingBuildsTheChosenTowerAtTheSlotsOriginAndPaysOnce) {
  TowerChoiceSlot& slot = Slot();
  level.Give("wood", 25);
  slot.SetTowerToPurchase("archer");
  ASSERT_TRUE(slot.TryPurchase(*level.resources->Wallet()));
  EXPECT_TRUE(slot.IsPurchased());
  // 25 - 10 = 15. The 15 left would still pay for a second tower at 10, so the refusal further
  // down comes from the slot being sold and not from a short wallet.
  EXPECT_EQ(level.Held("wood"), 15);
  PlayerOwnedUnitController* tower = slot.TowerInstance();
  ASSERT_NE(tower, nullptr);
  // With the slot as parent, a zero local position and an identity local rotation put the tower at
  // (4, 0, 2) with the slot's quarter turn. A tower placed by world coordinates alone would show
  // other local values.
  EXPECT_EQ(tower->transform().parent(), &slot.transform());
  EXPECT_EQ(tower->transform().localPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(tower->transform().localRotation(), engine::Quat::identity());
  EXPECT_TRUE(tower->gameObject().activeSelf());
  EXPECT_TRUE(tower->IsPurchased());
  EXPECT_EQ(slot.GetCurrentTowerType(), std::optional<std::string>("archer"));
  EXPECT_EQ(slot.GetCurrentTowerLevel(), 0);
  auto* zone = tower->GetComponentInChildren<LevelUpgradeZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->IsInitialized());
  EXPECT_EQ(test::ZoneWorld::Price(*zone), "3") << "its own zone shows the next level's price";

  slot.SetTowerToPurchase("cannon");
  EXPECT_FALSE(slot.TryPurchase(*level.resources->Wallet())) << "bought once";
  EXPECT_EQ(level.Held("wood"), 15);
  EXPECT_EQ(slot.TowerInstance(), tower);
}

// A chosen type the slot cannot build.
struct UnbuildableCase {
  std::string name;
  std::string chosen;
  bool withTemplate;
};
// GoogleTest finds this overload through the namespace of the parameter type and prints the case's
// name in failure messages instead of the struct's raw bytes.
void PrintTo(const UnbuildableCase& c, std::ostream* os) { *os << c.name; }

class UnbuildableTowerTest : public TowerChoiceSlotTest, public testing::WithParamInterface<UnbuildableCase> {};

TEST_P(UnbuildableTowerTest, TheSlotAnswersFalseAndTakesNothing) {
  // A catalogue of its own: the cannon has no template unless the case gives it one.
  TowerDataSO& cannon = assets.Make<TowerDataSO>();
  cannon.towerType = &level.database.Load<TowerTypeId>("tests/zones/cannon_type");
  // The archer's template is borrowed because the lookup goes by type; the entry just needs
  // something that can be built.
  if (GetParam().withTemplate) cannon.towerPrefab = level.database.Load<TowerDataSO>("tests/zones/archer").towerPrefab;
  TowerDataCollection& catalogue = assets.Make<TowerDataCollection>();
  catalogue.towerDataList.emplace_back(&cannon);
  engine::ContainerBuilder builder(level.world);
  builder.RegisterInstance(catalogue);
  const auto resolver = builder.Build();
  TowerChoiceSlot& slot = Slot();
  // Slot() has already injected the level's own catalogue. Injecting again swaps in the one-entry
  // catalogue, so this must come after Slot() and before the purchase.
  resolver->Inject(slot);

  // 25 wood covers the price of 10, so the refusal has to come from the chosen type and not from
  // the price.
  level.Give("wood", 25);
  slot.SetTowerToPurchase(GetParam().chosen);
  EXPECT_FALSE(slot.TryPurchase(*level.resources->Wallet()));
  EXPECT_FALSE(slot.IsPurchased());
  EXPECT_EQ(level.Held("wood"), 25);
  EXPECT_EQ(slot.TowerInstance(), nullptr);
}

// "dragon" runs with a complete cannon entry, so the unknown type alone causes the refusal;
// "cannon" is known but lacks its template. The case name ends up in the test name, so it must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnbuildableTowerTest,
                         testing::Values(UnbuildableCase{"TypeNotInTheCatalogue", "dragon", true},
                                         UnbuildableCase{"EntryWithoutTemplate", "cannon", false},
                                         UnbuildableCase{"NothingChosen", "", true}),
                         [](const testing::TestParamInfo<UnbuildableCase>& info) { return info.param.name; });

TEST_F(TowerChoiceSlotTest, AnUnboughtSlotSavesItsIdAloneAndLoadsBackEmpty) {
  TowerChoiceSlot& slot = Slot(4);
  GameData data = SavedRun();
  slot.Save(data);
  // The size check is fatal because the next line indexes the list.
  ASSERT_EQ(data.ActiveRunData->ChoiceTowersData.size(), 1u);
  const ChoiceTowerSaveData& record = data.ActiveRunData->ChoiceTowersData[0];
  EXPECT_EQ(record.id, SerializableGuid(9, 9, 9, 4));
  EXPECT_FALSE(record.isPurchased);
  EXPECT_EQ(record.currentLevel, 0);
  EXPECT_EQ(record.towerType, std::nullopt);
  slot.Load(data);
  EXPECT_FALSE(slot.IsPurchased());
  EXPECT_EQ(slot.TowerInstance(), nullptr);
}

TEST_F(TowerChoiceSlotTest, ASavedTowerIsBuiltAgainAtItsLevelInTheSlotWithTheSameId) {
  TowerChoiceSlot& saved = Slot(5);
  level.Give("wood", 10);
  saved.SetTowerToPurchase("cannon");
  ASSERT_TRUE(saved.TryPurchase(*level.resources->Wallet()));
  // Levels are raised on the stats directly, which takes no wood: the 10 given above went entirely
  // on the tower.
  for (int i = 0; i < 3; ++i) saved.TowerInstance()->Stats()->LevelUp();
  GameData data = SavedRun();
  // Another slot saves first, so the record of slot 5 sits at index 1. Load therefore has to
  // search by id; taking the first record would restore an unbought slot.
  Slot(6).Save(data);
  saved.Save(data);
  ASSERT_EQ(data.ActiveRunData->ChoiceTowersData.size(), 2u);
  EXPECT_EQ(data.ActiveRunData->ChoiceTowersData[1].currentLevel, 3);
  EXPECT_EQ(data.ActiveRunData->ChoiceTowersData[1].towerType, std::optional<std::string>("cannon"));

  TowerChoiceSlot& loaded = Slot(5);
  loaded.Load(data);
  EXPECT_TRUE(loaded.IsPurchased());
  ASSERT_NE(loaded.TowerInstance(), nullptr);
  EXPECT_EQ(loaded.GetCurrentTowerLevel(), 3);
  EXPECT_EQ(loaded.GetCurrentTowerType(), std::optional<std::string>("cannon"));
  EXPECT_FLOAT_EQ(loaded.TowerInstance()->GetBaseHealthController()->MaxHealth(), 250.0f);
  EXPECT_FALSE(loaded.TryPurchase(*level.resources->Wallet()));
}

// The record says level 2, but the level is read from the tower, and without a tower it is 0. The
// slot still counts as bought, so a missing type does not put it up for sale again.
TEST_F(TowerChoiceSlotTest, ARecordOfATypeTheCatalogueNoLongerHasRestoresOnlyThePurchase) {
  TowerChoiceSlot& slot = Slot(7);
  GameData data = SavedRun();
  data.ActiveRunData->ChoiceTowersData.emplace_back(SerializableGuid(9, 9, 9, 7), true, 2, "ballista");
  slot.Load(data);
  EXPECT_TRUE(slot.IsPurchased());
  EXPECT_EQ(slot.TowerInstance(), nullptr);
  EXPECT_EQ(slot.GetCurrentTowerLevel(), 0);
}

// Two distinct type assets share the value "archer", so the match is on the string and not on the
// asset's address, and list order decides between them.
TEST(TowerDataCollectionTest, TheFirstEntryOfATypeValueAnswers) {
  test::TestAssets assets;
  TowerTypeId& first = assets.Make<TowerTypeId>();
  first.value = "archer";
  TowerTypeId& twin = assets.Make<TowerTypeId>();
  twin.value = "archer";
  TowerDataSO& a = assets.Make<TowerDataSO>();
  a.towerType = &first;
  TowerDataSO& b = assets.Make<TowerDataSO>();
  b.towerType = &twin;
  TowerDataCollection catalogue;
  catalogue.towerDataList = {engine::AssetRef<TowerDataSO>(&a), engine::AssetRef<TowerDataSO>(&b)};
  const TowerDataSO* found = nullptr;
  ASSERT_TRUE(catalogue.TryGetTowerDataForType("archer", found));
  EXPECT_EQ(found, &a);
  // The pointer still holds the first entry from the successful lookup; a miss must reset it to
  // null, so a caller cannot go on with the previous answer.
  EXPECT_FALSE(catalogue.TryGetTowerDataForType("Archer", found)) << "exact match";
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace game
