/*
 * Runs the built game as a separate process through a shell command and judges it by exit code and
 * printed text. Both tests go through one helper that builds the command line; one takes the
 * display away, the other needs a real one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDirectory.h"
#include "tests/window/WindowTestSupport.h"

namespace window::testing {
namespace {

// The game with `arguments`, its output and errors together; `environment` goes before it (an `env` line).
engine::testing::CommandOutcome RunGame(const std::string& environment, const std::string& arguments) {
  engine::testing::TempDirectory data;
  // The order matters: `env` reads its `-u` options only before the first NAME=value, so
  // `environment` must come first.
  const std::string command = "env " + environment + " REDOUBT_DATA_DIR='" + data.path().string() +
                              "' LIBGL_ALWAYS_SOFTWARE=1 LSAN_OPTIONS=suppressions='" REDOUBT_SOURCE_DIR
                              "/tests/window/lsan.supp' '" REDOUBT_GAME_EXECUTABLE "' --assets '" REDOUBT_ASSETS_DIR
                              "' " +
                              arguments + " 2>&1";
  return engine::testing::RunCommand(command);
}

TEST(WindowCommandLine, WithoutADisplayItSaysSoNamingHeadlessAndExitsOne) {
  // SDL_VIDEODRIVER goes too, since it could pick a driver that needs no display.
  const engine::testing::CommandOutcome outcome =
      RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 5");
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Cannot open the game's window: no display"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Run with --headless to play without one."));
  // The game must give up before it loads a scene.
  EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("Loaded scene")));
}

TEST(WindowCommandLine, WithADisplayTheGameRunsInAWindowByDefault) {
  REDOUBT_NEED_DISPLAY();
  // With nothing unset, the game inherits the test's own display variables.
  const engine::testing::CommandOutcome outcome = RunGame("", "--frames 30");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Opened window MainMenuWindow"));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Ran 30 frames in the window"));
}

}  // namespace
}  // namespace window::testing
