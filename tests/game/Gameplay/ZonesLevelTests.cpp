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
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"
#include "tests/support/TempDirectory.h"

namespace game {
namespace {

class FixtureSceneLoader : public ISceneLoader, public ICurrentSceneIdSource {
 public:
  GameSceneSO* current = nullptr;
  GameSceneSO* CurrentlyLoadedScene() const override { return current; }
  void LoadMainMenu(std::function<void()>) override {}
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  void ReloadCurrentGameplayScene(std::function<void()>) override {}
  bool CanLoadScene() const override { return true; }
  std::optional<std::string> CurrentSceneID() const override { return current->SceneID(); }
};

// The fixture level (a ground with a navigation surface, the shipped stronghold and player, a unit and a tower
// slot with their zones, the stronghold's zones) loaded as the scene loader would, under an application scope
// with the save system over a real save file, the sound manager and the UI manager with the fixture's
// gameplay window (the tower list and a wood display).
class ZonesLevelTest : public testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  ZonesLevelTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    test::LoadZoneFixtures(database);
    world.Subsystem<engine::SceneManager>().SetAssetDatabase(database);
    scene.sceneID = "ZonesLevel";
    loader.current = &scene;
    world.CreateScene("Persistent");
    engine::GameObject* app = world.CreateGameObject("App");
    app->SetActive(false);
    saveLoadSystem = app->AddComponent<SaveLoadSystem>();
    auto* sound = app->AddComponent<SoundManager>();
    ui = app->AddComponent<UIManager>();
    appScope = app->AddComponent<engine::LifetimeScope>();
    appScope->SetConfigure([this, sound](engine::ContainerBuilder& builder) {
      builder.RegisterInstance<IDataService>(files);
      builder.RegisterInstance<ICurrentSceneIdSource>(loader);
      builder.RegisterInstance<ISceneLoader>(loader);
      builder.RegisterComponent(*saveLoadSystem);
      builder.RegisterComponent(*sound);
      builder.RegisterComponent(*ui);
    });
    app->SetActive(true);
    saveLoadSystem->SetServices(&files, &loader);
    saveLoadSystem->NewGame();
    // Windows are injected on demand, so a bare resolver only builds it.
    const auto bare = engine::ContainerBuilder(world).Build();
    window = bare->Instantiate(database.Load<engine::Template>("tests/zones/gameplay_window"))
                 .GetComponent<GameplayWindow>();
    ui->windows.emplace_back(window);
  }

  // Loads the level, runs its start and opens its window.
  void LoadLevel() {
    {
      engine::ScopeParentOverride bracket(*appScope);
      engine::SceneOperation op = world.Subsystem<engine::SceneManager>().LoadSceneAsync(
          database.Load<engine::SceneAsset>("tests/zones/level"), engine::LoadSceneMode::Additive);
      while (!op.isDone()) world.StepFrames(1, kFrame);
      ASSERT_EQ(op.status(), engine::SceneOperationStatus::Succeeded) << op.error();
      levelScene = op.scene();
      // What the level makes at run time (the player, towers) belongs to it.
      world.Subsystem<engine::SceneManager>().SetActiveScene(*levelScene);
    }
    loop = world.FindAnyObjectByType<GameplayLoopManager>();
    loop->onGameInitialized.Add(this, [this](bool resumed) { initialized.push_back(resumed); });
    world.StepFrames(3, kFrame);
    ASSERT_EQ(initialized.size(), 1u);
    GameplayWindow* opened = nullptr;
    ASSERT_TRUE(ui->TryOpenWindow(opened, false));
  }

  // As the scene loader leaves a level: its window closes and the scene goes.
  void UnloadLevel() {
    ui->CloseCurrentWindow();
    engine::SceneOperation op = world.Subsystem<engine::SceneManager>().UnloadSceneAsync(*levelScene);
    while (!op.isDone()) world.StepFrames(1, kFrame);
    initialized.clear();
  }

  template <class T>
  T& Named(const std::string& name) {
    for (T* found : world.FindObjectsByType<T>(true)) {
      if (found->gameObject().name() == name) return *found;
    }
    ADD_FAILURE() << "no " << name;
    throw std::runtime_error("no " + name);
  }
  ResourceManager& Resources() { return *world.FindAnyObjectByType<ResourceManager>(); }
  int Held(const std::string& id) { return Resources().Wallet()->GetItemAmount(id); }
  PlayerController& Player() { return *world.FindAnyObjectByType<EntityManager>()->GetPlayer(); }
  void StandIn(const engine::Component& zone) { Player().transform().SetPosition(zone.transform().position()); }
  void StandAside() { Player().transform().SetPosition({0.0f, 0.0f, 2.0f}); }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  std::string WoodShown() {
    return window->transform().Find("Wood")->gameObject().GetComponent<engine::Text>()->text();
  }

  engine::LogCapture log;
  engine::testing::TempDirectory directory;
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  JSonSerializer serializer;
  SaveSystemSettings settings;
  FileDataService files{serializer, directory.path(), settings};
  GameSceneSO scene;
  FixtureSceneLoader loader;
  SaveLoadSystem* saveLoadSystem = nullptr;
  UIManager* ui = nullptr;
  engine::LifetimeScope* appScope = nullptr;
  GameplayWindow* window = nullptr;
  engine::Scene* levelScene = nullptr;
  GameplayLoopManager* loop = nullptr;
  std::vector<bool> initialized;
};

TEST_F(ZonesLevelTest, ThePlayerBuysInZonesAndAResumedRunKeepsWhatWasBought) {
  LoadLevel();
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
  Frames(7);
  EXPECT_FALSE(barracks.IsPurchased());
  Frames(1);
  EXPECT_TRUE(barracks.IsPurchased());
  EXPECT_TRUE(barracks.gameObject().activeSelf());
  EXPECT_FALSE(barracksZone.gameObject().activeSelf());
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
  Frames(4);
  EXPECT_EQ(Held("wood"), 95);
  panel.Items()[0]->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(loop->PauseCounter(), 0);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(slot.GetCurrentTowerType(), std::optional<std::string>("archer"));
  EXPECT_EQ(Held("wood"), 85);
  EXPECT_FALSE(slotZone.gameObject().activeSelf());

  // The tower's own level-up zone.
  auto& towerZone = *slot.TowerInstance()->GetComponentInChildren<LevelUpgradeZone>();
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
  EXPECT_EQ(Held("wood"), 70);

  // The wave change saves the run.
  StandAside();
  Frames(2);
  WaveManager& waves = *world.FindAnyObjectByType<WaveManager>();
  ASSERT_EQ(waves.CurrentWaveIndex(), 0) << "walking started the first wave";
  ASSERT_TRUE(waves.TryStartNextWave());
  Resources().AddResource("wood", 1000);  // after the save: not kept
  UnloadLevel();

  saveLoadSystem->LoadGame("Player");
  ASSERT_TRUE(saveLoadSystem->GameData->ActiveRunData);
  LoadLevel();
  EXPECT_EQ(initialized, std::vector<bool>{true});
  EXPECT_EQ(Held("wood"), 70);
  EXPECT_EQ(Held("gold"), 20);
  EXPECT_EQ(WoodShown(), "70");
  EXPECT_EQ(world.FindAnyObjectByType<WaveManager>()->CurrentWaveIndex(), 0);
  auto& resumedSlot = Named<TowerChoiceSlot>("Slot");
  EXPECT_TRUE(resumedSlot.IsPurchased());
  ASSERT_NE(resumedSlot.TowerInstance(), nullptr);
  EXPECT_EQ(resumedSlot.GetCurrentTowerType(), std::optional<std::string>("archer"));
  EXPECT_EQ(resumedSlot.GetCurrentTowerLevel(), 1);
  auto& resumedTowerZone = *resumedSlot.TowerInstance()->GetComponentInChildren<LevelUpgradeZone>();
  EXPECT_TRUE(resumedTowerZone.gameObject().activeSelf());
  EXPECT_EQ(test::ZoneWorld::Price(resumedTowerZone), "4");
  EXPECT_FALSE(Named<PurchaseChoiceBuildingZone>("SlotZone").gameObject().activeSelf());
  EXPECT_TRUE(Named<PlayerOwnedUnitController>("Barracks").IsPurchased());
  EXPECT_TRUE(Named<PlayerOwnedUnitController>("Barracks").gameObject().activeSelf());
  EXPECT_FALSE(Named<PurchaseBuildingZone>("BarracksZone").gameObject().activeSelf());
  EXPECT_EQ(Named<Stronghold>("Stronghold").Stats->Level(), 1);
  EXPECT_EQ(test::ZoneWorld::Price(Named<StrongholdUpgradeZone>("StrongholdZone")), "25");

  // Still for sale after the resume: the tower's next level.
  StandIn(resumedTowerZone);
  Frames(4);
  EXPECT_EQ(resumedSlot.GetCurrentTowerLevel(), 2);
  EXPECT_EQ(Held("wood"), 66);
  EXPECT_EQ(Held("gold"), 18);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
