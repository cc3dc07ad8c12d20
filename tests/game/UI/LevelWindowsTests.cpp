/*
 * Drives the pause, settings and result windows through a UIManager and checks what they do to the
 * time scale, the run's pause count and the stored preferences. The fixture builds the windows
 * first, then on request an application scope and a level scope below it that registers the run.
 * Opening a pause or settings window needs a scope that offers the run, so the same window fails
 * without a level and works again with the next one. Preferences are checked by reading the file
 * again, which shows what was really saved.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Managers/ISceneLoader.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/UIManager.h"
#include "tests/support/TempDirectory.h"

namespace game {
namespace {

// Counts requests for the main menu and drops the callbacks it is given, so no load ever completes
// and no scene changes under the windows.
class FakeSceneLoader : public ISceneLoader {
 public:
  int mainMenuLoads = 0;
  GameSceneSO* CurrentlyLoadedScene() const override { return nullptr; }
  void LoadMainMenu(std::function<void()>) override { ++mainMenuLoads; }
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  void ReloadCurrentGameplayScene(std::function<void()>) override {}
  bool CanLoadScene() const override { return true; }
};

// The shipped pause, settings and result windows under a UI manager, with an application scope (settings,
// scene loader) and, on request, a level scope holding the run.
class LevelWindowsTest : public testing::Test {
 protected:
  // The settings and save objects are made inactive before their components are added, so those
  // components do not wake without services. The settings object is activated later by
  // StartApplication; the save object stays inactive for the whole test.
  LevelWindowsTest() {
    world.CreateScene("Persistent");
    ui = world.CreateGameObject("UI")->AddComponent<UIManager>();
    settingsObject = world.CreateGameObject("Settings");
    settingsObject->SetActive(false);
    settings = settingsObject->AddComponent<SettingsManager>();
    engine::GameObject* saveObject = world.CreateGameObject("Save");
    saveObject->SetActive(false);
    saveSystem = saveObject->AddComponent<SaveLoadSystem>();
    sounds = saveObject->AddComponent<SoundManager>();
    // The windows' buttons take the application's services (never woken here) when the windows are built.
    engine::ContainerBuilder builder(world);
    RegisterButtonServices(builder);
    // This resolver knows neither the run nor the settings manager, so the windows start out
    // without them.
    bare = builder.Build();
    pause = &Window<PauseWindow>("templates/ui/pause_window");
    settingsWindow = &Window<SettingsWindow>("templates/ui/settings_window");
    result = &Window<GameResultWindow>("templates/ui/result_window");
  }

  // Used for both the bare resolver and the application scope, so buttons and windows get the same
  // instances from either.
  void RegisterButtonServices(engine::ContainerBuilder& b) {
    b.RegisterComponent(*ui);
    b.RegisterInstance(*saveSystem);
    b.RegisterInstance(*sounds);
    // Registered under the interface, since consumers ask for ISceneLoader and not for the fake.
    b.RegisterInstance<ISceneLoader>(loader);
  }

  // Builds one window from its template and adds it to the manager's list, from which
  // TryOpenWindow later picks by window type.
  template <class T>
  T& Window(const std::string& path) {
    // Windows are injected on demand, so a bare resolver only builds them.
    engine::GameObject& go = bare->Instantiate(database.Load<engine::Template>(path));
    T* window = go.GetComponent<T>();
    ui->windows.emplace_back(window);
    return *window;
  }

  // The application's scope, built after the test has stored its preferences.
  void StartApplication() {
    // The file is read from here on by the application, so StoreSettings has to run before the
    // first LoadLevel or StartApplication.
    prefs = std::make_unique<engine::Preferences>(data / "preferences.json");
    engine::GameObject* appObject = world.CreateGameObject("App");
    // The scope stays inactive until its configure callback is set; activating it earlier would
    // bring it up without these registrations.
    appObject->SetActive(false);
    appScope = appObject->AddComponent<engine::LifetimeScope>();
    appScope->SetConfigure([this](engine::ContainerBuilder& b) {
      b.RegisterInstance(*prefs);
      b.RegisterInstance(world.Subsystem<engine::Application>());
      b.RegisterComponent(*settings);
      RegisterButtonServices(b);
    });
    appObject->SetActive(true);
    // Woken last, because the settings manager depends on the preferences and the application that
    // the scope above registers.
    settingsObject->SetActive(true);
  }

  void LoadLevel() {
    // A second level reuses the running application scope, as the windows and settings outlive a
    // level.
    if (appScope == nullptr) StartApplication();
    loop = world.CreateGameObject("Run")->AddComponent<GameplayLoopManager>();
    levelObject = world.CreateGameObject("LevelScope");
    levelObject->SetActive(false);
    auto* scope = levelObject->AddComponent<engine::LifetimeScope>();
    scope->SetParent(appScope);
    // The callback captures this level's run by value; capturing the fixture would make it follow
    // the loop member, which UnloadLevel clears and the next LoadLevel replaces.
    GameplayLoopManager* run = loop;
    // One object under two keys: consumers may ask for the pause counter interface or for the
    // manager itself, and both reach the same count.
    scope->SetConfigure([run](engine::ContainerBuilder& b) { b.RegisterComponent(*run).As<IPauseCounter>().AsSelf(); });
    levelObject->SetActive(true);
  }

  // The level's scope and run go, as when its scene unloads.
  void UnloadLevel() {
    // The scope goes before the run it registers. The run's object is reached through loop, so the
    // pointers are cleared only afterwards.
    world.DestroyImmediate(levelObject);
    world.DestroyImmediate(&loop->gameObject());
    levelObject = nullptr;
    loop = nullptr;
  }

  // Writes through a Preferences object of its own, which must be saved before it goes out of
  // scope for the application to find the values.
  void StoreSettings(int framerate, float volume) {
    engine::Preferences stored(data / "preferences.json");
    stored.SetInt("TargetFramerate", framerate);
    stored.SetFloat("TargetVolume", volume);
    stored.Save();
  }

  // A fresh object on the same file: a value held only in the memory of prefs would not show up
  // here.
  engine::Preferences Reread() { return engine::Preferences(data / "preferences.json"); }
  float TimeScale() { return world.time().timeScale; }

  // Declared first and so destroyed last: the directory is still there when prefs is destroyed.
  engine::testing::TempDirectory data;
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  std::unique_ptr<engine::Preferences> prefs;
  std::shared_ptr<engine::Resolver> bare;
  // Null means the application has not been started, which LoadLevel tests. The raw pointers here
  // are borrowed; the world owns the objects.
  engine::LifetimeScope* appScope = nullptr;
  FakeSceneLoader loader;
  UIManager* ui = nullptr;
  SaveLoadSystem* saveSystem = nullptr;
  SoundManager* sounds = nullptr;
  engine::GameObject* settingsObject = nullptr;
  SettingsManager* settings = nullptr;
  GameplayLoopManager* loop = nullptr;
  engine::GameObject* levelObject = nullptr;
  PauseWindow* pause = nullptr;
  SettingsWindow* settingsWindow = nullptr;
  GameResultWindow* result = nullptr;
};

TEST_F(LevelWindowsTest, ThePauseWindowHoldsOneCountedPauseOfTheRun) {
  PauseWindow* opened = nullptr;
  EXPECT_FALSE(ui->TryOpenWindow(opened, true)) << "no level: nothing has the run";
  LoadLevel();
  ASSERT_TRUE(ui->TryOpenWindow(opened, true));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(loop->PauseCounter(), 1);
  // The count is now 2. Closing the window gives back only its own hold, leaving 1, so time stays
  // stopped until the other holder lets go.
  loop->Pause();  // another holder, such as a tower choice
  ui->CloseCurrentWindow();
  EXPECT_EQ(loop->PauseCounter(), 1);
  EXPECT_EQ(TimeScale(), 0.0f);
  loop->Unpause(false);
  EXPECT_EQ(TimeScale(), 1.0f);
  // Closed twice: the counter stays at 0.
  pause->Close();
  EXPECT_EQ(loop->PauseCounter(), 0);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(LevelWindowsTest, TheSettingsWindowShowsTheStoredValuesWithoutStoringThem) {
  StoreSettings(45, 0.25f);
  LoadLevel();
  SettingsWindow* opened = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(opened, true));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(loop->PauseCounter(), 1);
  // 45 is not offered: the first option is shown and nothing is stored.
  ASSERT_TRUE(settingsWindow->fpsToggleButton);
  EXPECT_EQ(settingsWindow->fpsToggleButton->CurrentOption()->Value(), 30);
  EXPECT_EQ(settingsWindow->fpsToggleButton->text->text(), "30 FPS");
  EXPECT_FLOAT_EQ(settingsWindow->volumeSlider->value(), 0.25f);
  EXPECT_EQ(Reread().GetInt("TargetFramerate"), 45);

  // The toggle moves on from the option shown, 30, and not from the stored 45. The new value, 60,
  // reaches both the file and the application.
  settingsWindow->fpsToggleButton->Toggle();
  EXPECT_EQ(Reread().GetInt("TargetFramerate"), 60);
  EXPECT_EQ(world.Subsystem<engine::Application>().targetFrameRate(), 60);
  settingsWindow->volumeSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Reread().GetFloat("TargetVolume"), 0.5f);
  // A second change shows that the slider is still bound after the first one and saves each value
  // as it is set.
  settingsWindow->volumeSlider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(Reread().GetFloat("TargetVolume"), 0.75f);

  ui->CloseCurrentWindow();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(loop->PauseCounter(), 0);
  // Unbound once hidden.
  settingsWindow->volumeSlider->SetValue(0.1f);
  EXPECT_FLOAT_EQ(Reread().GetFloat("TargetVolume"), 0.75f);
}

TEST_F(LevelWindowsTest, APauseOrSettingsWindowHoldsNoRunPastItsLevel) {
  LoadLevel();
  PauseWindow* paused = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(paused, true));
  SettingsWindow* set = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(set, true));  // the pause window goes into the history
  ui->CloseCurrentWindow();
  UnloadLevel();
  // The windows outlive the run, so whatever they kept of it must read as null.
  EXPECT_EQ(pause->gameplayLoopManager.Get(), nullptr);
  EXPECT_EQ(settingsWindow->gameplayLoopManager.Get(), nullptr);

  // Both need a run: with none loaded neither opens, not even by going back.
  engine::LogCapture log;
  EXPECT_FALSE(ui->TryOpenWindow(paused, true));
  EXPECT_FALSE(ui->TryOpenWindow(set, true));
  // Going back tries the pause window left in the history. Its warning carries the object's name,
  // while the two direct attempts carry the window type.
  ui->Return();
  EXPECT_THAT(
      log.Messages(engine::LogLevel::Warning),
      testing::ElementsAre("Cannot show PauseWindow, no lifeTimeScope has the required",
                           "Cannot show SettingsWindow, no lifeTimeScope has the required",
                           "Cannot show " + pause->gameObject().name() + ", no lifeTimeScope has the required"));
  EXPECT_EQ(pause->gameplayLoopManager.Get(), nullptr);
  // The closed settings window is still the current one, and the refused attempts have not
  // replaced it.
  EXPECT_EQ(ui->CurrentWindow(), settingsWindow);
  // The next window closes the settings window a second time; its resume reaches no run.
  GameResultWindow* shown = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(shown, false));

  // The next level's run is the one the windows pause.
  LoadLevel();
  ASSERT_TRUE(ui->TryOpenWindow(paused, false));
  EXPECT_EQ(loop->PauseCounter(), 1);
}

TEST_F(LevelWindowsTest, TheResultWindowShowsOneOutcomeAndStopsTimeWhileShown) {
  LoadLevel();
  // Sets the count to 1 before the result window opens, so the end of the test can show that the
  // window leaves it alone.
  loop->Pause();
  GameResultWindow* opened = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(opened, true));
  auto shown = [&](const char* path) { return result->transform().Find(path)->gameObject().activeSelf(); };
  result->Initialize(true);
  EXPECT_TRUE(shown("Victory"));
  EXPECT_FALSE(shown("Defeat"));
  // Called again on the same open window: the second outcome must also hide what the first one
  // showed.
  result->Initialize(false);
  EXPECT_FALSE(shown("Victory"));
  EXPECT_TRUE(shown("Defeat"));
  EXPECT_EQ(TimeScale(), 0.0f);

  result->ReturnToMainMenu();
  EXPECT_EQ(loader.mainMenuLoads, 1);
  // Hidden: time runs again, whatever the run's pause counter says.
  ui->CloseCurrentWindow();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(loop->PauseCounter(), 1);
}

}  // namespace
}  // namespace game
