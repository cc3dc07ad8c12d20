/*
 * Provides the base fixture for tests that run a whole level scene. The constructor builds the
 * application side once: settings, content, save system, UI and the scope that level scopes hang
 * under. A derived test passes the scene id and asset path, calls LoadLevel, then drives the
 * player with the small helpers and steps frames to let the level react. UnloadLevel followed by
 * LoadLevel plays a return to the level within the same application.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SceneAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeParentOverride.h"
#include "engine/scenes/SceneManager.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/UIManager.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"
#include "tests/support/TempDirectory.h"

namespace game::test {

// One object stands behind both interfaces, so the scene loader and the save system's scene id
// agree. The load calls do nothing and do not run their callbacks; a test changes scenes through
// the fixture. CurrentSceneID dereferences current, so that has to be set before anyone asks for
// the id.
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

// A fixture level scene loaded as the scene loader would, under an application scope with the save system over
// a real save file, the sound manager and the UI manager with the zones fixture's gameplay window (the tower
// list and a wood display). The zones fixture content is loaded; a test adds its own before LoadLevel.
class FixtureLevelTest : public testing::Test {
 protected:
  // Seconds per stepped frame: Frames(4) advances the level by one second.
  static constexpr float kFrame = 0.25f;

  FixtureLevelTest(std::string sceneId, std::string levelPath) : levelPath(std::move(levelPath)) {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    test::LoadZoneFixtures(database);
    world.Subsystem<engine::SceneManager>().SetAssetDatabase(database);
    scene.sceneID = std::move(sceneId);
    loader.current = &scene;
    world.CreateScene("Persistent");
    engine::GameObject* app = world.CreateGameObject("App");
    // Kept inactive until the scope has its configure callback and the components it registers
    // exist.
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
    // The save system gets its file service and scene id source before NewGame is called on it.
    saveLoadSystem->SetServices(&files, &loader);
    saveLoadSystem->NewGame();
    // Windows are injected on demand, so a bare resolver only builds it.
    const auto bare = engine::ContainerBuilder(world).Build();
    window = bare->Instantiate(database.Load<engine::Template>("tests/zones/gameplay_window"))
                 .GetComponent<GameplayWindow>();
    // LoadLevel opens the window through the UI manager, so it has to be in this list by then.
    ui->windows.emplace_back(window);
  }

  // Loads the level, runs its start and opens its window.
  void LoadLevel() {
    {
      // Makes the application scope the parent for scopes created while the level loads, which is
      // how level objects reach the services registered above. The braces end the override before
      // the level starts running.
      engine::ScopeParentOverride bracket(*appScope);
      // Additive, so the scenes already open stay loaded. The operation moves on as frames are
      // stepped, hence the loop.
      engine::SceneOperation op = world.Subsystem<engine::SceneManager>().LoadSceneAsync(
          database.Load<engine::SceneAsset>(this->levelPath), engine::LoadSceneMode::Additive);
      while (!op.isDone()) world.StepFrames(1, kFrame);
      // A failed ASSERT returns from LoadLevel, not from the calling test, and it compiles only
      // while this function returns void.
      ASSERT_EQ(op.status(), engine::SceneOperationStatus::Succeeded) << op.error();
      levelScene = op.scene();
      // What the level makes at run time (the player, towers) belongs to it.
      world.Subsystem<engine::SceneManager>().SetActiveScene(*levelScene);
    }
    loop = world.FindAnyObjectByType<GameplayLoopManager>();
    // Added after the load and before the next frames, so the initialization has to be raised
    // within the three steps that follow. The stored flag tells a resumed run from a new one.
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
    // LoadLevel expects exactly one entry, so a second load in the same test would fail without
    // this. levelScene and loop are not reset here; use them again after the next LoadLevel.
    initialized.clear();
  }

  // Returns the first T whose object has this name. A miss records a test failure and also throws,
  // because there is no object to return a reference to.
  template <class T>
  T& Named(const std::string& name) {
    for (T* found : world.FindObjectsByType<T>(true)) {
      if (found->gameObject().name() == name) return *found;
    }
    ADD_FAILURE() << "no " << name;
    throw std::runtime_error("no " + name);
  }
  // Looked up anew on each call, so it finds the current level's manager after a reload. It needs
  // a loaded level, as the result is dereferenced unchecked; the same goes for Held and Player.
  ResourceManager& Resources() { return *world.FindAnyObjectByType<ResourceManager>(); }
  int Held(const std::string& id) { return Resources().Wallet()->GetItemAmount(id); }
  PlayerController& Player() { return *world.FindAnyObjectByType<EntityManager>()->GetPlayer(); }
  // Just moves the player. Step frames afterwards to let the zone notice, and likewise after
  // StandAside.
  void StandIn(const engine::Component& zone) { Player().transform().SetPosition(zone.transform().position()); }
  void StandAside() { Player().transform().SetPosition({0.0f, 0.0f, 2.0f}); }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  std::string WoodShown() {
    return window->transform().Find("Wood")->gameObject().GetComponent<engine::Text>()->text();
  }

  std::string levelPath;
  engine::LogCapture log;
  engine::testing::TempDirectory directory;
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  JSonSerializer serializer;
  SaveSystemSettings settings;
  // Built from the serializer, the directory and the settings, so those must stay declared above
  // it.
  FileDataService files{serializer, directory.path(), settings};
  GameSceneSO scene;
  FixtureSceneLoader loader;
  // These point to objects that live in the world and are not owned here. levelScene and loop stay
  // null until LoadLevel.
  SaveLoadSystem* saveLoadSystem = nullptr;
  UIManager* ui = nullptr;
  engine::LifetimeScope* appScope = nullptr;
  GameplayWindow* window = nullptr;
  engine::Scene* levelScene = nullptr;
  GameplayLoopManager* loop = nullptr;
  std::vector<bool> initialized;
};

}  // namespace game::test
