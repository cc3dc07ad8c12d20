/*
 * Plays the shipped game from launch through the menu into a level, and checks what the loader,
 * windows, save data and log show on the way. A test first makes a host, then changes the launch
 * options or writes a save, and only then starts it, because the launch acts on both. After that
 * it either presses buttons through an input script or calls the scene loader directly and steps
 * frames. The log is shared by the whole test, so it is cleared where only later messages count.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/DataDirectory.h"
#include "game/Characters/ISoundManager.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Loading/LoadingSequenceManager.h"
#include "game/Loading/SceneLoader.h"
#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SceneRegistry.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/Scopes/GameLifetimeScope.h"
#include "game/UI/ContinueRunOverlay.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/ScrollSnapController.h"
#include "game/UI/UIManager.h"
#include "game/UI/WorldSelectionItem.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

// GoogleTest makes a new fixture for each test, so no save or option carries over. Members are
// destroyed in reverse order: the host goes first, while the log and the data directory still
// exist.
class ShellFlowTest : public ::testing::Test {
 protected:
  engine::testing::TempDirectory data;
  engine::LogCapture log;
  std::unique_ptr<app::GameHost> host;

  // Makes the host without starting it, which leaves room to change options and write a save
  // before the launch reads them.
  void Create() { host = app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu); }
  // The reference leads into the content of the current host, so Create must come first and a
  // change has to be made again on a new host.
  game::LaunchOption& Production() { return host->content().Load<game::LaunchOption>("settings/launch/production"); }
  game::LaunchOptions& Options() { return host->content().Load<game::LaunchOptions>("settings/launch_options"); }
  // Writes the save with the game's own serializer and file service, so the launch reads it like
  // one it wrote itself. Without a run level ActiveRunData stays null, which stands for no saved
  // run; with the tutorial flag one default record is added, and its presence is what counts.
  void WriteSave(const std::vector<std::string>& cleared, std::optional<std::string> runLevel, bool tutorial = false) {
    game::JSonSerializer serializer;
    game::SaveSystemSettings settings;
    game::FileDataService service(serializer, data.path(), settings);
    game::GameData record;
    // The record name also names the file: the tests find it as PlayerData.save and load it back
    // as "PlayerData".
    record.Name = "PlayerData";
    record.clearedLevelIds = cleared;
    if (runLevel) {
      record.ActiveRunData = std::make_shared<game::ActiveRunData>();
      record.ActiveRunData->LevelId = runLevel;
    }
    if (tutorial) record.tutorials.push_back(game::TutorialData{});
    service.Save(record);
  }
  // Starts the host and plays until the menu window is up, then one second more, so that what
  // follows the menu has time to appear. A failed ASSERT leaves only this helper, not the test
  // that called it.
  void RunUntilMenu() {
    host->Start();
    const auto result =
        app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])", "t").Run(host->world());
    ASSERT_TRUE(result.completed) << result.failure;
  }
  template <class T>
  T* Find() {
    // Gives null when there is no such object; tests that use the result at once rely on it being
    // there.
    return host->world().FindAnyObjectByType<T>(true);
  }
  game::LoadingSequenceManager& Sequence() {
    return Find<game::GameLifetimeScope>()->container().Resolve<game::LoadingSequenceManager>();
  }
  // Steps of a sixtieth of a second, so 60 frames are one second of game time, 120 are two and 600
  // are ten.
  void Frames(int n) { host->world().StepFrames(n, 1.0f / 60.0f); }
};

TEST_F(ShellFlowTest, AFirstLaunchGoesToTheStarterWorldAndDropsTheRunWithoutTutorials) {
  Create();
  Production().forceWorld1OnFirstLaunch = true;
  // The saved run is of World2 on purpose: ending up in world_1 shows that the starter world was
  // forced and the run was not resumed.
  WriteSave({}, std::string("World2"));
  host->Start();
  Frames(600);
  const auto infos = log.Messages(engine::LogLevel::Info);
  const auto world = std::find(infos.begin(), infos.end(), "Loaded scene scenes/world_1");
  const auto finished = std::find(infos.begin(), infos.end(), "Loading sequence finished");
  ASSERT_NE(world, infos.end());
  // Both iterators point into the same list, so less-than means logged earlier: the level is
  // loaded before the sequence reports its end.
  EXPECT_LT(world, finished);
  EXPECT_NE(dynamic_cast<game::GameplayWindow*>(Find<game::UIManager>()->CurrentWindow()), nullptr);
  EXPECT_EQ(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
  EXPECT_EQ(host->world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/main_menu"), nullptr);
  // The level's scope is a child of the application scope.
  auto* level = Find<game::GameplayLifetimeScope>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), Find<game::GameLifetimeScope>());
  // Characters in the level play through the application's sound manager.
  EXPECT_EQ(level->container().TryResolve<game::ISoundManager>(), Find<game::SoundManager>());
}

TEST_F(ShellFlowTest, AFirstLaunchWithATutorialRecordKeepsTheRun) {
  Create();
  Production().forceWorld1OnFirstLaunch = true;
  // Only the tutorial record matters here. The run is of World1, the starter world, so the scene
  // alone proves little and the check on ActiveRunData carries the test.
  WriteSave({}, std::string("World1"), true);
  host->Start();
  Frames(600);
  ASSERT_NE(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
  EXPECT_EQ(Find<game::SceneLoader>()->CurrentlyLoadedScene()->sceneID, "World1");
}

TEST_F(ShellFlowTest, WithAClearedLevelTheMenuOffersTheSavedRunAndContinueResumesIt) {
  Create();
  Production().forceWorld1OnFirstLaunch = true;
  // A cleared level means this is no first launch, so the menu comes up although the flag is set,
  // and the saved World2 run is offered there.
  WriteSave({"World1"}, std::string("World2"));
  RunUntilMenu();
  EXPECT_EQ(Find<game::SceneLoader>()->CurrentlyLoadedScene()->sceneID, "MainMenu");
  auto* ui = Find<game::UIManager>();
  ASSERT_EQ(ui->openedOverlays.size(), 1u);
  // The cast gives null for any other kind of overlay, so this checks the type as well as the
  // count.
  EXPECT_NE(dynamic_cast<game::ContinueRunOverlay*>(ui->openedOverlays[0].Get()), nullptr);
  const auto result = app::InputScript::Parse(R"([{"press": "Canvas/ContinueRunOverlay/Continue"},
      {"waitFor": {"scene": "scenes/world_2"}}, {"waitFor": {"window": "GameplayWindow"}}])",
                                              "t")
                          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_TRUE(ui->openedOverlays.empty());
  EXPECT_NE(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
}

TEST_F(ShellFlowTest, AbandonDropsTheRunAndWritesTheSave) {
  Create();
  Production().forceWorld1OnFirstLaunch = true;
  WriteSave({"World1"}, std::string("World2"));
  RunUntilMenu();
  const auto result = app::InputScript::Parse(R"([{"press": "Canvas/ContinueRunOverlay/Abandon"}, {"wait": 0.2}])", "t")
                          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
  // The save is read back through a new service, so a run dropped only in memory would still be
  // found here and fail the test.
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  EXPECT_EQ(game::FileDataService(serializer, data.path(), settings).Load("PlayerData")->ActiveRunData, nullptr);
}

TEST_F(ShellFlowTest, WithoutTheFirstLaunchFlagTheOverlayNeverOpens) {
  Create();
  // The same save as in the two tests above; only the launch flag is left as shipped, so the flag
  // alone decides whether the overlay opens.
  WriteSave({"World1"}, std::string("World2"));
  RunUntilMenu();
  EXPECT_TRUE(Find<game::UIManager>()->openedOverlays.empty());
}

TEST_F(ShellFlowTest, WithoutAConfigurationForProductionNothingOptionalHappens) {
  Create();
  auto& options = Options();
  // Removed before the start, so the launch finds no entry for production. It must then skip what
  // the entry would switch on and still finish its sequence.
  std::erase_if(options.launchConfigurations,
                [](const game::LaunchConfiguration& c) { return c.launchType == game::LaunchType::Production; });
  RunUntilMenu();
  auto& analytics = Find<game::GameLifetimeScope>()->container().Resolve<engine::AnalyticsClient>();
  EXPECT_EQ(analytics.userProperties().count("build_environment"), 0u);
  EXPECT_EQ(Find<game::SceneLoader>()->CurrentlyLoadedScene()->sceneID, "MainMenu");
  EXPECT_TRUE(Sequence().IsFinished());
}

TEST_F(ShellFlowTest, ARequestDroppedDuringALoadChangesNothing) {
  Create();
  RunUntilMenu();
  auto* loader = Find<game::SceneLoader>();
  auto* registry = loader->GetSceneRegistry();
  bool firstDone = false;
  bool secondDone = false;
  // No frame is stepped between the two requests, so the first is sure to be loading still when
  // the second arrives.
  loader->LoadGameplayScene(registry->GetSceneByID("World1"), [&] { firstDone = true; });
  auto* ui = Find<game::UIManager>();
  // Clears what the first request logged; the counts below then speak of the second one alone.
  log.Clear();
  loader->LoadGameplayScene(registry->GetSceneByID("World2"), [&] { secondDone = true; });
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ::testing::ElementsAre("Scene request for scenes/world_2 dropped: a scene is loading"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);  // no window closed, no loading screen opened again
  Frames(120);
  EXPECT_TRUE(firstDone);
  // A dropped request never reports back, so a caller must not wait for this callback to go on.
  EXPECT_FALSE(secondDone);
  EXPECT_EQ(loader->CurrentlyLoadedScene()->sceneID, "World1");
  EXPECT_NE(dynamic_cast<game::GameplayWindow*>(ui->CurrentWindow()), nullptr);
  EXPECT_FALSE(ui->LoadingScreen()->gameObject().activeSelf());
}

TEST_F(ShellFlowTest, ReloadingALevelLoadsItAnewWithoutTheLoadingScreen) {
  Create();
  RunUntilMenu();
  auto* loader = Find<game::SceneLoader>();
  loader->LoadGameplayScene(loader->GetSceneRegistry()->GetSceneByID("World1"));
  Frames(120);
  engine::Scene* before = host->world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_1");
  ASSERT_NE(before, nullptr);
  log.Clear();
  loader->ReloadCurrentGameplayScene();
  Frames(60);
  // The list is exact, so a message about the loading screen would fail it. It also fixes the
  // order: the new scene is loaded before the window closes and opens again.
  EXPECT_THAT(log.Messages(engine::LogLevel::Info),
              ::testing::ElementsAre("Loaded scene scenes/world_1", "Closed window GameplayWindow",
                                     "Opened window GameplayWindow"));
  // The window left the old level's channel when that level went; it listens to the new one.
  auto* window = Find<game::GameplayWindow>();
  ASSERT_NE(window->waveStartedEventChannel.Get(), nullptr);
  // One listener is the window itself. A count of 0 would mean that it never joined the new
  // channel, and 2 that it joined twice.
  EXPECT_EQ(window->waveStartedEventChannel.Get()->onEventRaised.Count(), 1);
  EXPECT_NE(host->world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_1"), nullptr);
}

TEST_F(ShellFlowTest, WhileQuittingNoSceneLoads) {
  Create();
  RunUntilMenu();
  auto* loader = Find<game::SceneLoader>();
  // Quitting only marks the application here; the world can still be stepped, which lets the test
  // see that nothing loads afterwards.
  host->world().Subsystem<engine::Application>().Quit();
  log.Clear();
  loader->LoadGameplayScene(loader->GetSceneRegistry()->GetSceneByID("World1"));
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ::testing::ElementsAre("Scene request for scenes/world_1 dropped: the application is quitting"));
  Frames(60);
  EXPECT_EQ(loader->CurrentlyLoadedScene()->sceneID, "MainMenu");
  EXPECT_NE(dynamic_cast<game::MainMenuWindow*>(Find<game::UIManager>()->CurrentWindow()), nullptr);
  EXPECT_TRUE(Find<game::UIManager>()->CurrentWindow()->gameObject().activeSelf());
}

TEST_F(ShellFlowTest, PlayingAWorldFromTheMenuDropsTheInMemoryRunWithoutWritingIt) {
  Create();
  WriteSave({}, std::string("World2"));
  RunUntilMenu();
  // Taken once the menu is up, so a write during the launch would not disturb the comparison.
  const auto before = std::filesystem::last_write_time(data / "PlayerData.save");
  const auto result = app::InputScript::Parse(R"([{"press": "Canvas/MainMenuWindow/Play"},
      {"waitFor": {"window": "GameplayWindow"}}])",
                                              "t")
                          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
  // An unchanged write time shows that the run was dropped in memory only; the file still holds it
  // for the next start.
  EXPECT_EQ(std::filesystem::last_write_time(data / "PlayerData.save"), before);
}

TEST_F(ShellFlowTest, APlayPressThatLoadsNothingKeepsTheRun) {
  Create();
  WriteSave({}, std::string("World2"));
  RunUntilMenu();
  // While quitting the loader refuses each request, which gives a press that loads nothing. Both
  // ways into a world are tried, the Play button and the entry in the list, and neither may drop
  // the run before a load has really begun.
  host->world().Subsystem<engine::Application>().Quit();
  const auto result = app::InputScript::Parse(R"([{"press": "Canvas/MainMenuWindow/Play"}, {"wait": 0.5},
      {"press": "Canvas/MainMenuWindow/WorldList/Content/Outpost"}, {"wait": 0.5}])",
                                              "t")
                          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_NE(Find<game::SaveLoadSystem>()->GameData->ActiveRunData, nullptr);
  EXPECT_EQ(Find<game::SceneLoader>()->CurrentlyLoadedScene()->sceneID, "MainMenu");
}

TEST_F(ShellFlowTest, ContinuingARunOfAnUnknownLevelLogsAndLoadsNothing) {
  Create();
  Production().forceWorld1OnFirstLaunch = true;
  // No scene is registered under this ID. The overlay still opens, as the press on Continue shows,
  // so the ID is looked up only when the run is resumed.
  WriteSave({"World1"}, std::string("Atlantis"));
  RunUntilMenu();
  log.Clear();
  const auto result =
      app::InputScript::Parse(R"([{"press": "Canvas/ContinueRunOverlay/Continue"}, {"wait": 0.5}])", "t")
          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_THAT(log.Messages(engine::LogLevel::Error),
              ::testing::ElementsAre("No scene found for active run with ID: Atlantis"));
  EXPECT_EQ(Find<game::SceneLoader>()->CurrentlyLoadedScene()->sceneID, "MainMenu");
}

TEST_F(ShellFlowTest, TheResetButtonShowsOnlyWithDebugButtonsAndDeletesTheSaveThenQuits) {
  Create();
  WriteSave({"World1"}, std::nullopt);
  RunUntilMenu();
  EXPECT_FALSE(app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/Reset")->activeSelf());

  // The old host must go before the new one is made. Assigning over it would build the second
  // while the first still lived, with both on the same data directory.
  host.reset();
  Create();
  Production().enableDebugButtons = true;
  RunUntilMenu();
  ASSERT_TRUE(app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/Reset")->activeSelf());
  const auto result = app::InputScript::Parse(R"([{"press": "Canvas/MainMenuWindow/Reset"}])", "t").Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  // The file written at the top of the test survived the first host, so it is the button that
  // removes it.
  EXPECT_FALSE(std::filesystem::exists(data / "PlayerData.save"));
  EXPECT_TRUE(host->world().Subsystem<engine::Application>().isQuitting());
}

TEST_F(ShellFlowTest, TheFocusedWorldShowsItsTitleAndTheOthersHideTheirs) {
  Create();
  RunUntilMenu();
  // No save is written, so this is the state of a new player: the first world is open and in
  // focus, the next one is locked.
  auto* outpost = app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/WorldList/Content/Outpost")
                      ->GetComponent<game::WorldSelectionItem>();
  auto* riverside = app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/WorldList/Content/Riverside")
                        ->GetComponent<game::WorldSelectionItem>();
  EXPECT_EQ(outpost->titleText->text(), "Outpost");
  EXPECT_TRUE(outpost->IsFocused());
  EXPECT_FLOAT_EQ(outpost->titleCanvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(riverside->IsFocused());
  EXPECT_FLOAT_EQ(riverside->titleCanvasGroup->alpha(), 0.0f);
  EXPECT_TRUE(outpost->Info().IsUnlocked());
  EXPECT_FALSE(riverside->Info().IsUnlocked());
  EXPECT_TRUE(app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/WorldList/Content/Riverside/Lock")
                  ->activeSelf());
}

TEST_F(ShellFlowTest, TheGameplayWindowShowsTheTowerChoiceTheLevelAsksFor) {
  Create();
  RunUntilMenu();
  auto* loader = Find<game::SceneLoader>();
  loader->LoadGameplayScene(loader->GetSceneRegistry()->GetSceneByID("World1"));
  Frames(120);
  auto* window = Find<game::GameplayWindow>();
  ASSERT_NE(window->waveStartedEventChannel.Get(), nullptr);
  // Raised by hand in place of the level. No frame passes before the check, so the window must
  // react within the call.
  window->waveStartedEventChannel.Get()->RaiseEvent(game::TowerChoiceRequestedEvent{});
  EXPECT_TRUE(window->towerSelection->gameObject().activeSelf());
}

TEST_F(ShellFlowTest, DraggingTheWorldListSnapsToTheNextWorldAndHidesPlayForALockedOne) {
  Create();
  RunUntilMenu();
  // The pointer travels 300 units along y in 0.3 seconds. The wait after it gives the list time to
  // settle, which the check on isSnapping confirms.
  const auto result = app::InputScript::Parse(R"([{"drag": {"from": [540, 1160], "to": [540, 1460], "seconds": 0.3}},
      {"wait": 0.5}])",
                                              "t")
                          .Run(host->world());
  ASSERT_TRUE(result.completed) << result.failure;
  auto* snap = Find<game::ScrollSnapController>();
  EXPECT_EQ(snap->GetCurrentFocusedIndex(), 1);
  EXPECT_FALSE(snap->isSnapping);
  // Index 1 rests at 0.5, halfway along the scroll range; a list that stopped where the drag let
  // go would miss this value.
  EXPECT_FLOAT_EQ(snap->scrollRect->verticalNormalizedPosition(), 0.5f);
  EXPECT_FALSE(app::InputScript::FindObject(host->world(), "Canvas/MainMenuWindow/Play")->activeSelf());
}

}  // namespace
