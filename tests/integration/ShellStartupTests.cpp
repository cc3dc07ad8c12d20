/*
 * Starts the shipped game with no input, steps it for 600 frames and checks what startup has left
 * behind. One test stops at the menu and goes through the log, the loading steps, scenes, music,
 * windows, preferences and analytics. The other lets a first launch run on into the first world,
 * twice over the same data directory. Start hands the host to the test, which owns it, so the host
 * is gone before the fixture's directory and log are.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Files.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Loading/LoadingSequenceManager.h"
#include "game/Loading/SceneLoader.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/Scopes/GameLifetimeScope.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/UIManager.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

class ShippedStartupTest : public ::testing::Test {
 protected:
  engine::testing::TempDirectory data;
  engine::LogCapture log;

  // By default the launch stays at the menu; AsShipped lets it go on into the first world.
  std::unique_ptr<app::GameHost> Start(app::testing::FirstLaunch firstLaunch = app::testing::FirstLaunch::AtTheMenu) {
    auto host = app::testing::MakeShippedHost(data.path(), firstLaunch);
    host->Start();
    return host;
  }
  template <class T>
  static T* Find(app::GameHost& host) {
    // Gives null when the world holds no such object, so a result that may be missing needs a
    // check before use.
    return host.world().FindAnyObjectByType<T>(true);
  }
};

TEST_F(ShippedStartupTest, RunsTheLoadingSequenceToTheMainMenu) {
  auto host = Start();
  // 600 frames of 1/60 second are ten seconds of game time, within which the whole loading
  // sequence has to finish.
  host->world().StepFrames(600, 1.0f / 60.0f);

  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  // ElementsAre wants exactly these messages in this order, so a new info message during startup
  // fails the test until it is listed here. The loading screen closes last, after the sequence has
  // finished.
  EXPECT_THAT(log.Messages(engine::LogLevel::Info),
              ::testing::ElementsAre("Loaded scene scenes/first", "Loaded scene scenes/persistent_managers",
                                     "Opened window LoadingScreen", "Loaded scene scenes/main_menu",
                                     "Opened window MainMenuWindow", "Loading sequence finished",
                                     "Closed window LoadingScreen"));
  auto* scope = Find<game::GameLifetimeScope>(*host);
  ASSERT_NE(scope, nullptr);
  auto& sequence = scope->container().Resolve<game::LoadingSequenceManager>();
  EXPECT_TRUE(sequence.IsFinished());
  // The steps run in ascending priority. A loading step that is added, removed or moved changes
  // this list.
  EXPECT_THAT(sequence.ExecutedPriorities(), ::testing::ElementsAre(-100, 0, 1, 100, 200, 201));

  auto& scenes = host->world().Subsystem<engine::SceneManager>();
  // The first scene only starts the loading and is unloaded by now.
  EXPECT_EQ(scenes.GetSceneByBuildIndex(0), nullptr);
  ASSERT_NE(scenes.activeScene(), nullptr);
  EXPECT_EQ(scenes.activeScene()->path(), "scenes/main_menu");
  auto* loader = Find<game::SceneLoader>(*host);
  ASSERT_NE(loader->CurrentlyLoadedScene(), nullptr);
  EXPECT_EQ(loader->CurrentlyLoadedScene()->sceneID, "MainMenu");

  auto* sound = Find<game::SoundManager>(*host);
  ASSERT_NE(sound->musicSource->clip(), nullptr);
  EXPECT_EQ(sound->musicSource->clip()->name(), "menu_music");
  EXPECT_TRUE(sound->musicSource->isPlaying());
  EXPECT_TRUE(sound->musicSource->loop());

  auto* ui = Find<game::UIManager>(*host);
  EXPECT_NE(dynamic_cast<game::MainMenuWindow*>(ui->CurrentWindow()), nullptr);
  EXPECT_TRUE(ui->CurrentWindow()->gameObject().activeInHierarchy());
  // The closed loading screen is hidden, not destroyed, so its progress bar can still be read.
  EXPECT_FALSE(ui->LoadingScreen()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ui->LoadingScreen()->progressBar->value(), 1.0f);

  // Settings stored on the first start; no save file is written until something is saved.
  const std::string prefs = engine::Files::ReadAllText(data / "preferences.json");
  EXPECT_THAT(prefs, ::testing::HasSubstr("\"TargetFramerate\""));
  EXPECT_THAT(prefs, ::testing::HasSubstr("\"TargetVolume\""));
  EXPECT_FALSE(std::filesystem::exists(data / "PlayerData.save"));
  // The game data exists in memory even though there is no file behind it yet.
  EXPECT_NE(Find<game::SaveLoadSystem>(*host)->GameData, nullptr);

  // Collection is on and the production environment is the user property of every event from now on.
  auto& analytics = scope->container().Resolve<engine::AnalyticsClient>();
  EXPECT_TRUE(analytics.isCollectionEnabled());
  EXPECT_EQ(analytics.userProperties().at("build_environment"), "production");
  // Logs an event after the property was set, so that the file has a line carrying it.
  Find<game::AnalyticsManager>(*host)->LogWaveStarted(0, 1);
  EXPECT_THAT(engine::Files::ReadAllText(data / "analytics.jsonl"),
              ::testing::HasSubstr(R"("user":{"build_environment":"production"})"));
}

// As shipped, a first launch goes on from the menu into the first world, and the sequence ends once it has
// loaded; the next launch, with the world not yet cleared, does the same.
TEST_F(ShippedStartupTest, AFirstLaunchGoesOnIntoTheFirstWorld) {
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    // The log belongs to the fixture and spans both launches. Without clearing it, the searches
    // below would find the first launch's lines and the menu would count as closed twice.
    log.Clear();
    // Local to the loop body, so the first host is destroyed before the second starts on the data
    // it left.
    auto host = Start(app::testing::FirstLaunch::AsShipped);
    host->world().StepFrames(600, 1.0f / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const std::vector<std::string> info = log.Messages(engine::LogLevel::Info);
    const auto menu = std::find(info.begin(), info.end(), "Loaded scene scenes/main_menu");
    const auto world = std::find(info.begin(), info.end(), "Loaded scene scenes/world_1");
    const auto finished = std::find(info.begin(), info.end(), "Loading sequence finished");
    ASSERT_NE(world, info.end());
    // These iterators compare by position in the log: the menu's scene loads before the world's.
    EXPECT_LT(menu, world);
    EXPECT_LT(world, finished);
    // The menu closed once, and the log says so once.
    EXPECT_EQ(std::count(info.begin(), info.end(), "Closed window MainMenuWindow"), 1);
    auto* ui = Find<game::UIManager>(*host);
    EXPECT_EQ(ui->CurrentWindow()->gameObject().name(), "GameplayWindow");
  }
}

}  // namespace
