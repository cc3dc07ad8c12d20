#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/UIManager.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

// The shipped persistent scene carries the level's windows; in the menu no scope has a run to pause.
TEST(LevelWindowsShellTest, TheMenuCannotOpenThePauseOrSettingsWindowButShowsTheResult) {
  engine::testing::TempDirectory data;
  std::unique_ptr<app::GameHost> host =
      app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu);
  host->Start();
  const auto started =
      app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])", "t").Run(host->world());
  ASSERT_TRUE(started.completed) << started.failure;
  auto* ui = host->world().FindAnyObjectByType<game::UIManager>(true);
  ASSERT_NE(ui, nullptr);

  engine::LogCapture log;
  game::PauseWindow* pause = nullptr;
  game::SettingsWindow* settings = nullptr;
  EXPECT_FALSE(ui->TryOpenWindow(pause, true));
  EXPECT_FALSE(ui->TryOpenWindow(settings, true));
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              testing::ElementsAre("Cannot show PauseWindow, no lifeTimeScope has the required",
                                   "Cannot show SettingsWindow, no lifeTimeScope has the required"));
  EXPECT_EQ(host->world().time().timeScale, 1.0f);

  game::GameResultWindow* result = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(result, true));
  result->Initialize(false);
  EXPECT_EQ(host->world().time().timeScale, 0.0f);
  ui->Return();
  EXPECT_EQ(host->world().time().timeScale, 1.0f);
}

// In the first world the pause and settings windows each hold one counted pause while open; what the settings
// window changes is stored in the preferences file at once.
TEST(LevelWindowsShellTest, InTheLevelPauseAndSettingsHoldTheClockAndSettingsAreStored) {
  engine::testing::TempDirectory data;
  std::unique_ptr<app::GameHost> host =
      app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu);
  host->Start();
  engine::World& world = host->world();
  const auto started = app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1},
      {"press": "Canvas/MainMenuWindow/WorldList/Content/Outpost"}, {"waitFor": {"window": "GameplayWindow"}},
      {"wait": 0.5}])",
                                               "t")
                           .Run(world);
  ASSERT_TRUE(started.completed) << started.failure;
  auto* ui = world.FindAnyObjectByType<game::UIManager>(true);
  auto* loop = world.FindAnyObjectByType<game::GameplayLoopManager>();
  ASSERT_NE(loop, nullptr);

  game::PauseWindow* pause = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(pause, true));
  EXPECT_EQ(loop->PauseCounter(), 1);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  // Settings over the pause window: the pause window's hold goes with it, the settings window holds its own.
  game::SettingsWindow* settings = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(settings, true));
  EXPECT_EQ(loop->PauseCounter(), 1);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  const auto toggled = app::InputScript::Parse(R"([{"press": "Canvas/SettingsWindow/Framerate"}])", "t").Run(world);
  ASSERT_TRUE(toggled.completed) << toggled.failure;
  // Read back from the file, as the next start would.
  const engine::Preferences stored(data.path() / std::string(engine::Preferences::kFileName));
  EXPECT_EQ(stored.GetInt("TargetFramerate"), 120);

  ui->Return();
  EXPECT_EQ(ui->CurrentWindow(), pause);
  EXPECT_EQ(loop->PauseCounter(), 1);
  ui->Return();
  EXPECT_EQ(loop->PauseCounter(), 0);
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
