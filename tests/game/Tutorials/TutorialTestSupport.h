/*
 * Supplies the pieces that tutorial tests share: a save service that counts its calls, an action
 * completed by hand, and a fixture holding a small playable level. A test constructs the level,
 * adds steps and their actions, calls Start() to build the scope and inject the tree, then moves
 * time on with Frames(). Steps have to be in place before Start(), because its injection runs once
 * over what hangs under the tutorial's root. Results are read from the data service's counter and
 * last saved copy, from the actions' update counts and from OverlayOpen(). Leave() takes down the
 * scope while the UI and the save system stay in the world.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"
#include "game/Generic/TutorialId.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Generic/UIElementId.h"
#include "game/Managers/LaunchOption.h"
#include "game/Managers/LaunchOptions.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/Tutorials/Tutorial.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/TutorialObject.h"
#include "game/Tutorials/TutorialStep.h"
#include "game/Tutorials/TutorialUIElement.h"
#include "game/UI/TutorialOverlay.h"
#include "game/UI/UIManager.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game::test {

// One object plays both roles the save system asks for, so a test has a single place to look at
// what was written.
class CountingDataService : public IDataService, public ICurrentSceneIdSource {
 public:
  int saves = 0;
  // Empty until the first save, then a copy of the latest data; later changes to the live game
  // data do not show here.
  std::optional<GameData> lastSaved;
  void Save(const GameData& data) override {
    ++saves;
    lastSaved = data;
  }
  // Ignores the name and hands back fresh default data, so nothing passed to Save() can be read
  // back through Load(); look at lastSaved instead.
  std::shared_ptr<GameData> Load(const std::string&) override { return std::make_shared<GameData>(); }
  void Delete(const std::string&) override {}
  std::optional<std::string> CurrentSceneID() const override { return "Level"; }
};

// An action a test completes by hand, or at once when started.
class ManualAction : public BaseTutorialAction {
 public:
  bool completeAtStart = false;
  int updates = 0;
  void StartAction() override {
    // The base goes first, so that an action completing at once has already been started when
    // CompleteAction() runs.
    BaseTutorialAction::StartAction();
    if (completeAtStart) CompleteAction();
  }
  // Only counts. Unless completeAtStart is set, the action stays open until the test calls
  // CompleteAction() itself.
  void UpdateAction() override { ++updates; }
  template <class V>
  void Reflect(V&) {}
};

// A level with a tutorial: the persistent UI (a UI manager with the tutorial overlay), the save system, the
// launch options and the level's managers, all in one scope; the tutorial's steps and actions are added
// before Start() builds the scope and injects them.
class TutorialLevel {
 public:
  TutorialLevel() {
    ui = world.CreateGameObject("UI")->AddComponent<UIManager>();
    engine::GameObject* overlayObject = world.CreateGameObject("TutorialOverlay");
    overlayObject->transform().SetParent(&ui->transform(), false);
    // The overlay is switched off before its component is added, and OverlayOpen() therefore
    // begins as false.
    overlayObject->SetActive(false);
    overlay = overlayObject->AddComponent<TutorialOverlay>();
    ui->overlays.emplace_back(overlay);

    engine::GameObject* saveObject = world.CreateGameObject("Save");
    saveObject->SetActive(false);
    save = saveObject->AddComponent<SaveLoadSystem>();
    // The same object is passed twice, once as the data service and once as the source of the
    // scene id.
    save->SetServices(&data, &data);
    save->NewGame();

    option = &assets.Make<LaunchOption>();
    option->enableTutorial = true;
    options = &assets.Make<LaunchOptions>();
    options->launchType = LaunchType::Production;
    // The only configuration carries the same launch type as launchType above, so the option with
    // tutorials enabled is the one that matches. Tests can still change `option` through its
    // pointer.
    options->launchConfigurations.push_back(LaunchConfiguration{LaunchType::Production, option});
    tutorialId = &assets.Make<TutorialId>();
    tutorialId->value = "first_tutorial";

    managers = world.CreateGameObject("Managers");
    // Kept inactive until the end of Start(), when the scope that registers these managers is
    // already up.
    managers->SetActive(false);
    resources = managers->AddComponent<ResourceManager>();
    entities = managers->AddComponent<EntityManager>();
    waves = managers->AddComponent<WaveManager>();
    spawnLocations = managers->AddComponent<SpawnLocationList>();

    root = world.CreateGameObject("Tutorial");
    root->SetActive(false);
    manager = root->AddComponent<TutorialManager>();
    tutorial = root->AddComponent<Tutorial>();
    tutorial->id = tutorialId;
    manager->sceneTutorial = tutorial;
  }

  TutorialStep& AddStep() {
    // Named by the number of steps so far, which gives Step0, Step1 and so on. The new step is
    // appended, so the order of calls is the order of the tutorial.
    engine::GameObject* object = world.CreateGameObject("Step" + std::to_string(tutorial->steps.size()));
    object->transform().SetParent(&root->transform(), false);
    object->SetActive(false);
    auto* step = object->AddComponent<TutorialStep>();
    tutorial->steps.emplace_back(step);
    return *step;
  }

  // Hangs the action under its step, which hangs under the root (Tutorial, Step0, Action0), and so
  // puts it within reach of the injection in Start(). The action is returned typed, letting the
  // test set fields such as completeAtStart first.
  template <class T>
  T& AddAction(TutorialStep& step) {
    engine::GameObject* object = world.CreateGameObject("Action" + std::to_string(step.actions.size()));
    object->transform().SetParent(&step.transform(), false);
    object->SetActive(false);
    T* action = object->AddComponent<T>();
    step.actions.emplace_back(action);
    return *action;
  }

  TutorialObjectId& ObjectId(const std::string& value) {
    auto& id = assets.Make<TutorialObjectId>();
    id.value = value;
    return id;
  }
  UIElementId& ElementId(const std::string& value) {
    auto& id = assets.Make<UIElementId>();
    id.value = value;
    return id;
  }

  // A scene object tagged with `id`; inactive ones are found as well.
  engine::GameObject& Tagged(const TutorialObjectId& id, bool active = true) {
    engine::GameObject* object = world.CreateGameObject("Tagged");
    // The component's field is a pointer to non-const, hence the cast; the id itself is not
    // written to here. It is the same asset the test holds, not a copy.
    object->AddComponent<TutorialObject>()->objectId = const_cast<TutorialObjectId*>(&id);
    object->SetActive(active);
    return *object;
  }
  // A widget under the UI tagged with `id`.
  engine::GameObject& Widget(const UIElementId& id, bool active = true) {
    engine::GameObject* object = world.CreateGameObject("Widget");
    object->transform().SetParent(&ui->transform(), false);
    object->AddComponent<TutorialUIElement>()->elementId = const_cast<UIElementId*>(&id);
    object->SetActive(active);
    return *object;
  }

  // Builds the level's scope and injects the tutorial's tree; the tutorial has not started yet.
  void Start() {
    scopeObject = world.CreateGameObject("Scope");
    // The scope stays inactive until its configuration is set; activating it further down comes
    // before its container is used.
    scopeObject->SetActive(false);
    scope = scopeObject->AddComponent<engine::LifetimeScope>();
    scope->SetConfigure([this](engine::ContainerBuilder& b) {
      // The callback captures `this` and reads the members when it runs, so it registers the very
      // objects the test holds pointers to.
      b.RegisterInstance(*save);
      b.RegisterComponent(*ui);
      b.RegisterInstance(*options);
      b.RegisterComponent(*resources);
      b.RegisterComponent(*entities);
      b.RegisterComponent(*waves);
      b.RegisterComponent(*spawnLocations);
      b.Register<WaveSpawnerFactory>().As<IWaveSpawnerFactory>();
      b.Register<WaveStartedEventChannel>();
      manager->RegisterWith(b);
    });
    root->SetActive(true);
    scopeObject->SetActive(true);
    // Needs the container, so it follows the scope's activation. The managers wake only after this
    // line.
    scope->sharedContainer()->InjectGameObject(*root);
    managers->SetActive(true);
  }

  // The level's scope goes, as when its scene unloads.
  void Leave() { world.DestroyImmediate(scopeObject); }

  // At the default step, 60 frames make one second of game time.
  void Frames(int count, float dt = 1.0f / 60.0f) { world.StepFrames(count, dt); }
  // Reads the overlay object's own flag, not whether its parents are active.
  bool OverlayOpen() const { return overlay->gameObject().activeSelf(); }

  // The pointers further down own nothing: game objects and components belong to `world`, and ids
  // and options come from `assets`. After Leave(), scopeObject and scope must not be used.
  engine::EngineWorld world;
  TestAssets assets;
  CountingDataService data;
  UIManager* ui = nullptr;
  TutorialOverlay* overlay = nullptr;
  SaveLoadSystem* save = nullptr;
  LaunchOption* option = nullptr;
  LaunchOptions* options = nullptr;
  TutorialId* tutorialId = nullptr;
  engine::GameObject* managers = nullptr;
  ResourceManager* resources = nullptr;
  EntityManager* entities = nullptr;
  WaveManager* waves = nullptr;
  SpawnLocationList* spawnLocations = nullptr;
  engine::GameObject* root = nullptr;
  TutorialManager* manager = nullptr;
  Tutorial* tutorial = nullptr;
  engine::GameObject* scopeObject = nullptr;
  engine::LifetimeScope* scope = nullptr;
};

}  // namespace game::test
