#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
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
  std::unique_ptr<app::GameHost> host = app::testing::MakeShippedHost(data.path());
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

}  // namespace
