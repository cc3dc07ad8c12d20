/*
 * Runs the window buttons, the window-name label, the safe-area fitter and the gameplay debug
 * panel against a real UIManager and real dependency scopes, with fakes behind the scene loader,
 * the data service and the pause counter. The base fixture builds an application scope that lacks
 * a pause counter, so the pause window can be shown only after a test adds a level scope beneath
 * it. Widgets are built inactive, injected, and activated by the tests that need them awake.
 * Results are read from the current window, the captured log and what the fakes recorded. The
 * debug-panel fixture extends this with the real level scope, managers and assets loaded from
 * disk.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Managers/ISceneLoader.h"
#include "game/Managers/LaunchOptions.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/BackButton.h"
#include "game/UI/DebugCurrentWindowName.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/GameplayDebugUI.h"
#include "game/UI/OpenWindowButton.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/ReturnToMainMenuButton.h"
#include "game/UI/SimpleSafeArea.h"
#include "game/UI/UIManager.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::ElementsAre;

// Records main-menu requests without loading anything. The completion callback passed in is never
// run. The hook onMainMenu runs inside the call, after the entry is recorded, so a test can sample
// the state exactly as it stands when the menu is requested.
class FakeSceneLoader : public ISceneLoader {
 public:
  std::vector<std::string> calls;
  std::function<void()> onMainMenu;
  GameSceneSO* CurrentlyLoadedScene() const override { return nullptr; }
  void LoadMainMenu(std::function<void()>) override {
    calls.push_back("LoadMainMenu");
    if (onMainMenu) onMainMenu();
  }
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  void ReloadCurrentGameplayScene(std::function<void()>) override {}
  bool CanLoadScene() const override { return true; }
};

// Counts writes and drops their content. Load returns a new default GameData each time, so nothing
// written here can be read back.
class MemoryDataService : public IDataService {
 public:
  int saves = 0;
  void Save(const GameData&) override { ++saves; }
  std::shared_ptr<GameData> Load(const std::string&) override { return std::make_shared<GameData>(); }
  void Delete(const std::string&) override {}
};

// Stands in for the level's pause counter. Pause does nothing unless throwOnPause is set, which
// lets a test make a window's opening fail halfway.
class FakeRun : public IPauseCounter {
 public:
  bool throwOnPause = false;
  void Pause() override {
    if (throwOnPause) throw std::runtime_error("the clock is broken");
  }
  void Unpause(bool) override {}
};

// A UI manager with the result window (the application's scope can show it) and the pause window (only a
// level's scope can), the application's services, and the widgets under test built in code.
class WindowButtonTest : public testing::Test {
 protected:
  // The scope comes last because its callback registers the UI manager and save system created
  // above it. The Save object is never activated here; its component gets the data service
  // directly through SetServices. No IPauseCounter is registered, and the tests of the refused
  // pause window depend on that gap.
  WindowButtonTest() {
    world.CreateScene("Persistent");
    ui = world.CreateGameObject("UI")->AddComponent<UIManager>();
    engine::GameObject* save = world.CreateGameObject("Save");
    save->SetActive(false);
    saveSystem = save->AddComponent<SaveLoadSystem>();
    saveSystem->SetServices(&data, nullptr);
    result = &AddWindow<GameResultWindow>("GameResultWindow");
    pause = &AddWindow<PauseWindow>("PauseWindow");
    appScope = &Scope("App", nullptr, [this](engine::ContainerBuilder& b) {
      b.RegisterInstance(*ui);
      b.RegisterInstance(*saveSystem);
      b.RegisterInstance<ISceneLoader>(loader);
      b.RegisterInstance(launchOptions);
    });
  }

  // The object is deactivated before the component is added and stays that way, so a window does
  // not wake until something shows it. The world owns the object; the manager's list and the
  // returned reference only refer to it.
  template <class T>
  T& AddWindow(const std::string& name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    T* window = go->AddComponent<T>();
    ui->windows.emplace_back(window);
    return *window;
  }

  // The parent and the callback are set while the object is inactive, so both are in place when
  // SetActive(true) wakes the scope. Setting them after activation would be too late for that
  // wake-up.
  engine::LifetimeScope& Scope(const std::string& name, engine::LifetimeScope* parent,
                               std::function<void(engine::ContainerBuilder&)> configure) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    auto* scope = go->AddComponent<engine::LifetimeScope>();
    if (parent != nullptr) scope->SetParent(parent);
    scope->SetConfigure(std::move(configure));
    go->SetActive(true);
    return *scope;
  }

  // Adds a child scope holding the one registration the application scope lacks. Tests that open
  // the pause window must call this first.
  void LoadLevel() {
    Scope("Level", appScope, [this](engine::ContainerBuilder& b) { b.RegisterInstance<IPauseCounter>(run); });
  }

  // A widget object with T, injected from the application's scope, then woken.
  template <class T>
  T& Widget(const std::string& name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    T* widget = go->AddComponent<T>();
    // Injection follows the last AddComponent so that the whole object is covered. This function
    // does not activate the object: a test that depends on waking sets the remaining fields first
    // and then calls SetActive(true) itself.
    appScope->container().InjectGameObject(*go);
    return *widget;
  }

  // A launch option for the current launch type with the debug-buttons flag.
  void DebugButtons(bool enabled) {
    // The configuration stores only a pointer to the option, which the assets member keeps. The
    // entry is filed under the launch type held at the time of the call, and tests add it before
    // the widget that reads it wakes.
    LaunchOption& option = assets.Make<LaunchOption>();
    option.enableDebugButtons = enabled;
    launchOptions.launchConfigurations.push_back(LaunchConfiguration{launchOptions.launchType, &option});
  }

  engine::EngineWorld world;
  test::TestAssets assets;
  LaunchOptions launchOptions;
  FakeSceneLoader loader;
  MemoryDataService data;
  FakeRun run;
  // Non-owning pointers to objects in the world, filled in by the constructor.
  UIManager* ui = nullptr;
  SaveLoadSystem* saveSystem = nullptr;
  GameResultWindow* result = nullptr;
  PauseWindow* pause = nullptr;
  engine::LifetimeScope* appScope = nullptr;
};

TEST_F(WindowButtonTest, TheOpenButtonKnowsTheConcreteWindowsByTheirExactNames) {
  EXPECT_THAT(OpenWindowButton::WindowTypeNames(),
              testing::UnorderedElementsAre("GameplayWindow", "GameResultWindow", "LoadingScreen", "MainMenuWindow",
                                            "PauseWindow", "SettingsWindow"));
  // The button is used while its object is inactive, since only its method and injected services
  // matter here.
  OpenWindowButton& button = Widget<OpenWindowButton>("Open");
  engine::LogCapture log;
  // Nothing has been selected yet, so this gives the warning about a missing selection and no
  // error.
  button.OpenSelectedWindow();
  // The lookup is case-sensitive: the lower-case spelling is reported as not found instead of
  // matching PauseWindow.
  button.selectedWindowTypeName = "pausewindow";
  button.OpenSelectedWindow();
  // Known, but only a level could inject it.
  button.selectedWindowTypeName = "PauseWindow";
  // One refused opening leaves two messages: a warning that no scope can supply the window, and an
  // error that the opening failed. With the two earlier calls this makes two warnings and two
  // errors, in call order.
  button.OpenSelectedWindow();
  EXPECT_THAT(log.Messages(LogLevel::Warning),
              ElementsAre("No window type selected!", "Cannot show PauseWindow, no lifeTimeScope has the required"));
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("Window type 'pausewindow' not found!", "Failed to open window: PauseWindow"));
  EXPECT_EQ(ui->CurrentWindow(), nullptr);
}

// The result window is opened first so that there is something to return to. Opening the pause
// window through the button puts the result window into the history, the first step back takes it
// out again, and the second finds nothing and must leave the current window alone.
TEST_F(WindowButtonTest, TheOpenButtonOpensWithHistoryAndTheBackButtonReturns) {
  LoadLevel();
  GameResultWindow* shown = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(shown, false));
  OpenWindowButton& open = Widget<OpenWindowButton>("Open");
  BackButton& back = Widget<BackButton>("Back");
  open.selectedWindowTypeName = "PauseWindow";
  engine::LogCapture log;
  open.OpenSelectedWindow();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Successfully opened window: PauseWindow"));
  EXPECT_EQ(ui->CurrentWindow(), pause);
  back.OpenPreviousWindow();
  EXPECT_EQ(ui->CurrentWindow(), result);
  back.OpenPreviousWindow();  // the history is empty
  EXPECT_EQ(ui->CurrentWindow(), result);
}

// The exception starts in FakeRun::Pause, passes out of the window's opening and has to be caught
// by the button, otherwise it would escape into this test. Only the start of the message is
// compared because the stack trace after it varies between builds.
TEST_F(WindowButtonTest, AnOpeningThatThrowsIsReported) {
  LoadLevel();
  run.throwOnPause = true;
  OpenWindowButton& open = Widget<OpenWindowButton>("Open");
  open.selectedWindowTypeName = "PauseWindow";
  engine::LogCapture log;
  open.OpenSelectedWindow();
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(testing::StartsWith("Reflection error: the clock is broken\n"
                                                                             "StackTrace: ")));
}

// Leaving this way abandons the run: it is removed and the save written before the menu loads.
TEST_F(WindowButtonTest, ReturningToTheMenuAbandonsTheRun) {
  saveSystem->NewGame();
  // A run must exist beforehand, or its removal could not be observed.
  saveSystem->GameData->ActiveRunData = std::make_shared<ActiveRunData>();
  // The checks are made inside the loader call because the order is what matters: looking at the
  // save after ReturnToMainMenu returns could not tell whether it was written before or after the
  // menu was requested. The count covers the whole test, so "saves 1" also means that NewGame
  // wrote nothing extra.
  loader.onMainMenu = [this] {
    loader.calls.push_back(saveSystem->GameData->ActiveRunData ? "run kept" : "run removed");
    loader.calls.push_back("saves " + std::to_string(data.saves));
  };
  Widget<ReturnToMainMenuButton>("Return").ReturnToMainMenu();
  EXPECT_THAT(loader.calls, ElementsAre("LoadMainMenu", "run removed", "saves 1"));
}

TEST_F(WindowButtonTest, TheSafeAreaFitterAnchorsToTheSafeAreaOnce) {
  auto& screen = world.Subsystem<engine::Screen>();
  // The expected anchors are shares of a 1080 by 1920 screen: the lower edge is 96 / 1920 = 0.05
  // and the upper edge is (96 + 1728) / 1920 = 0.95, while the full width gives 0 and 1.
  screen.SetSafeArea(engine::Rect(0.0f, 96.0f, 1080.0f, 1728.0f));
  SimpleSafeArea& fitter = Widget<SimpleSafeArea>("SafeArea");
  engine::RectTransform& rect = *fitter.GetComponent<engine::RectTransform>();
  // A non-zero offset makes the reset visible; with the offsets already at zero the later checks
  // would prove nothing.
  rect.SetOffsetMin({5.0f, 5.0f});
  fitter.gameObject().SetActive(true);
  EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.0f, 0.05f));
  EXPECT_EQ(rect.anchorMax(), engine::Vector2(1.0f, 0.95f));
  EXPECT_EQ(rect.offsetMin(), engine::Vector2(0.0f));
  EXPECT_EQ(rect.offsetMax(), engine::Vector2(0.0f));
  // The full screen would give anchors of 0 and 1, so an unchanged 0.05 after a frame shows that
  // the fitter does not follow later changes.
  screen.SetSafeArea(engine::Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
  world.StepFrames(1, 0.1f);
  EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.0f, 0.05f)) << "applied when it woke only";
}

// A screen without a size has no shares to anchor to: the rectangle is left as it was.
TEST_F(WindowButtonTest, ASafeAreaOnAScreenWithoutASizeChangesNothing) {
  engine::GameObject* go = world.CreateGameObject("Panel");
  auto* rect = go->AddComponent<engine::RectTransform>();
  // Unusual anchors, so that any write by Fit, including a division by the zero size, would show
  // up.
  rect->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
  SimpleSafeArea::Fit(*rect, engine::Rect(0.0f, 0.0f, 0.0f, 0.0f), engine::Vector2(0.0f));
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.1f, 0.2f));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.9f, 0.8f));
}

// None means that there is no configuration at all for the launch type, which differs from
// DebugOff, where one exists with the flag cleared. The label treats the two differently.
struct NameCase {
  std::string name;
  enum class Option { None, DebugOn, DebugOff } option;
  bool shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class DebugWindowNameTest : public WindowButtonTest, public testing::WithParamInterface<NameCase> {};

// The window-name label hides only when an option for the launch type switches debug buttons off.
TEST_P(DebugWindowNameTest, TheLabelShowsEachWindowUnlessDebugButtonsAreOff) {
  // The option has to exist before the label wakes and decides whether to stay.
  if (GetParam().option != NameCase::Option::None) DebugButtons(GetParam().option == NameCase::Option::DebugOn);
  GameResultWindow* shown = nullptr;
  // Opened before the label exists, so the label must ask for the current window when it starts;
  // it cannot have heard of this opening.
  ASSERT_TRUE(ui->TryOpenWindow(shown, false));
  auto& label = Widget<DebugCurrentWindowName>("WindowName");
  // The text component is assigned while the object is inactive, so it is ready when the label
  // wakes.
  label.text = label.gameObject().AddComponent<engine::Text>();
  label.gameObject().SetActive(true);
  world.StepFrames(1, 0.1f);
  EXPECT_EQ(label.gameObject().activeSelf(), GetParam().shown);
  // A hidden label promises nothing about its text, so the rest applies only to the shown cases.
  if (!GetParam().shown) return;
  EXPECT_EQ(label.text->text(), "GameResultWindow");
  LoadLevel();
  PauseWindow* paused = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(paused, true));
  // No frame is stepped between the opening and this check, so the label has to react to the
  // window change itself and not poll once per frame.
  EXPECT_EQ(label.text->text(), "PauseWindow");
  world.DestroyImmediate(&label.gameObject());
  ui->Return();  // the label's handler is gone with it
  EXPECT_EQ(ui->CurrentWindow(), result);
}

INSTANTIATE_TEST_SUITE_P(Options, DebugWindowNameTest,
                         testing::Values(NameCase{"NoOption", NameCase::Option::None, true},
                                         NameCase{"DebugOn", NameCase::Option::DebugOn, true},
                                         NameCase{"DebugOff", NameCase::Option::DebugOff, false}),
                         [](const auto& info) { return info.param.name; });

// The debug panel of a level with the real level scope: it stays only when debug buttons are on, and skips
// the next wave crediting its loot.
class GameplayDebugUITest : public WindowButtonTest {
 protected:
  // The base fixture has already built the application scope, and the database member is
  // initialised before this body runs. The managers are added to an inactive level and the wave
  // configuration is assigned there. The scope is activated before the level, so the managers wake
  // when the scope is already up; swapping the last two activations would wake them without it.
  GameplayDebugUITest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    engine::GameObject* level = world.CreateGameObject("Level");
    level->SetActive(false);
    resources = level->AddComponent<ResourceManager>();
    level->AddComponent<EntityManager>();
    waves = level->AddComponent<WaveManager>();
    level->AddComponent<SpawnLocationList>();
    level->AddComponent<PoolManager>();
    waves->waveConfig = &database.Load<WaveConfig>("waves/world_1");
    engine::GameObject* scopeObject = world.CreateGameObject("LevelScope");
    scopeObject->SetActive(false);
    auto* scope = scopeObject->AddComponent<GameplayLifetimeScope>();
    scope->SetParent(appScope);
    scopeObject->SetActive(true);
    levelScope = scope;
    level->SetActive(true);
  }

  // Injects from the level scope, unlike Widget, because the panel needs the level's managers. The
  // frame stepped after activation gives the panel time to hide itself, so activeSelf is
  // meaningful on return. Call DebugButtons before this.
  GameplayDebugUI& Panel() {
    engine::GameObject* go = world.CreateGameObject("Debug");
    go->SetActive(false);
    auto* panel = go->AddComponent<GameplayDebugUI>();
    levelScope->container().InjectGameObject(*go);
    go->SetActive(true);
    world.StepFrames(1, 0.1f);
    return *panel;
  }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  ResourceManager* resources = nullptr;
  WaveManager* waves = nullptr;
  engine::LifetimeScope* levelScope = nullptr;
};

TEST_F(GameplayDebugUITest, WithoutAnOptionForTheLaunchTypeThePanelHides) {
  // The opposite default to the window-name label, which stays visible when no option matches.
  EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(GameplayDebugUITest, WithDebugButtonsThePanelSkipsAWaveAndReloadsOnlyWithARun) {
  DebugButtons(true);
  GameplayDebugUI& panel = Panel();
  ASSERT_TRUE(panel.gameObject().activeSelf());
  panel.SkipWave();
  EXPECT_EQ(waves->CurrentWaveIndex(), 0);
  // Only a positive amount is checked, since the exact loot comes from the wave asset and may be
  // tuned.
  EXPECT_GT(resources->Wallet()->GetItemAmount("wood"), 0) << "the skipped wave's loot";
  // Capturing starts after the skip, so the single expected error can come only from Reload.
  engine::LogCapture log;
  panel.Reload();
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("No level to reload"));
}

}  // namespace
}  // namespace game
