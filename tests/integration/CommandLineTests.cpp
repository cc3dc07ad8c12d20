/*
 * Runs the built game through a shell and judges it from outside, by its exit code, its output and
 * the files it leaves. The tests cover refused command lines, start-ups on damaged saves or
 * content, the help text and whole autoplayed games. Each run works in a temporary directory, and
 * where the game is meant to start, its saves go there too, so no run sees the saves of another.
 * Two tables feed shared test bodies: a row brings the arguments and expected text, and for a
 * damaged start-up also the function that does the damage.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/JsonText.h"
#include "engine/services/Files.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = engine::testing::CommandOutcome;

// Runs the game with `arguments` from `directory`, its output and errors together, or its output alone; a data
// directory keeps its saves apart. `shell` runs first in the game's shell (limits, say).
Outcome RunGame(const std::string& arguments, const std::string& directory, bool withErrors = true,
                const std::string& dataDirectory = {}, const std::string& shell = {}) {
  // Written in front of the command, the assignment sets the variable for that one process. The
  // trailing space keeps it apart from the executable's path.
  const std::string environment = dataDirectory.empty() ? "" : "REDOUBT_DATA_DIR='" + dataDirectory + "' ";
  // The shell changes directory first, then runs the extra commands and then starts the game,
  // which inherits any limit they set. Paths are put in single quotes, so they must not contain
  // one themselves.
  return engine::testing::RunCommand("cd '" + directory + "' && " + (shell.empty() ? "" : shell + "; ") + environment +
                                     "'" + REDOUBT_GAME_EXECUTABLE "' " + arguments +
                                     (withErrors ? " 2>&1" : " 2>/dev/null"));
}

struct BadCommandLine {
  const char* name;
  std::string arguments;
  std::string message;
};

// GoogleTest finds this overload through the type's namespace and prints the name where it would
// otherwise dump the bytes of the case.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

// What the option parser adds to its own refusals.
const std::string kSeeHelp = "Run with --help for more information.";

class CommandLineRefusal : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRefusal, SaysWhatWasExpectedAndExitsNonZero) {
  engine::testing::TempDirectory empty;  // no ./assets here
  // With no content in the working directory, these cases also show that a bad option is reported
  // ahead of the missing content root.
  const Outcome outcome = RunGame(GetParam().arguments, empty.path().string());
  // A refused command line ends with 2, which sets it apart from the 1 of a game that started and
  // failed.
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  // The whole output is compared, so a single further line, such as one from a game that started
  // anyway, fails the case.
  EXPECT_EQ(outcome.output, GetParam().message + "\n");
}

// The two upper limits are the largest 32-bit signed and 64-bit unsigned integers, and the values
// tried lie beyond them. An empty value is written as '' so that the shell passes an empty
// argument instead of none. Case names become part of the test names, so they must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusal,
    ::testing::Values(
        BadCommandLine{"FramesNotANumber", "--headless --frames abc",
                       "--frames: expected a whole number of 0 or more, got 'abc'"},
        BadCommandLine{"FramesNegative", "--headless --frames -1",
                       "--frames: expected a whole number of 0 or more, got '-1'"},
        BadCommandLine{"FramesTooLarge", "--headless --frames 99999999999",
                       "--frames: 99999999999 is too large (at most 2147483647)"},
        BadCommandLine{"FramesEmpty", "--headless --frames ''",
                       "--frames: expected a whole number of 0 or more, got ''"},
        BadCommandLine{"SeedEmpty", "--headless --seed ''", "--seed: expected a whole number of 0 or more, got ''"},
        BadCommandLine{"SeedNegative", "--headless --seed -1",
                       "--seed: expected a whole number of 0 or more, got '-1'"},
        BadCommandLine{"SeedTooLarge", "--headless --seed 99999999999999999999",
                       "--seed: 99999999999999999999 is too large (at most 18446744073709551615)"},
        BadCommandLine{"UnknownFlag", "--headless --fast",
                       "The following argument was not expected: --fast\n" + kSeeHelp},
        BadCommandLine{"StrayArgument", "--headless level",
                       "The following argument was not expected: level\n" + kSeeHelp},
        BadCommandLine{"OptionGivenTwice", "--headless --seed 1 --seed 2",
                       "--seed: At Most 1 required but received 2\n" + kSeeHelp},
        BadCommandLine{"FlagGivenTwice", "--headless --headless",
                       "--headless: At Most 1 required but received 2\n" + kSeeHelp},
        BadCommandLine{"AssetsWithoutAValue", "--headless --assets", "--assets: 1 required DIR missing\n" + kSeeHelp},
        BadCommandLine{"AssetsNotADirectory", "--headless --assets /nonexistent",
                       "--assets: '/nonexistent' is not a directory"},
        BadCommandLine{"NoContentRoot", "--headless --frames 1",
                       "No content root: there is no ./assets here; pass --assets DIR"},
        BadCommandLine{"AutoplayWithoutHeadless", "--autoplay",
                       "--autoplay: needs --headless (the autopilot plays without a window)"},
        BadCommandLine{"AutoplayWithAScript", "--headless --autoplay --script play.json",
                       "--autoplay: cannot be combined with --script"},
        BadCommandLine{"AutoplayFramesNotANumber", "--headless --autoplay --frames 1e6",
                       "--frames: expected a whole number of 0 or more, got '1e6'"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace fs = std::filesystem;

struct BrokenStart {
  const char* name;
  // Sets the case up in a sandbox and returns the data directory to give the game; a "content" folder made
  // there is the content root, else the shipped content is.
  std::function<fs::path(const fs::path& sandbox)> setUp;
  // How the game is run, besides the content root.
  std::string arguments;
  // Picks the half of the test body that applies: the menu's line must appear, or it must be
  // absent and the game must end early.
  bool reachesTheMenu;
  // Not implied by the flag above: an autoplayed game can get past the menu and still end with 1.
  int exitCode;
  // Text the output holds; "{data}" stands for the data directory.
  std::vector<std::string> logged;
  // Run in the game's shell first.
  std::string shell = {};
};

void PrintTo(const BrokenStart& c, std::ostream* os) { *os << c.name; }

// The data directory is made first, so `place` can put its entry where the save file belongs
// without creating a parent. The directory is returned because that is what a set-up function has
// to give back.
fs::path SaveIn(const fs::path& sandbox, const std::function<void(const fs::path& save)>& place) {
  fs::create_directories(sandbox / "data");
  place(sandbox / "data" / "PlayerData.save");
  return sandbox / "data";
}

// The shipped content with a component in `scene` that needs a level's services, so that scene fails to load.
fs::path BreakScene(const fs::path& sandbox, const std::string& scene) {
  // The whole content is copied so that the edit stays in the sandbox. The folder must be called
  // "content", since the test body looks for that name.
  fs::copy(REDOUBT_ASSETS_DIR, sandbox / "content", fs::copy_options::recursive);
  const fs::path file = sandbox / "content" / "scenes" / (scene + ".json");
  engine::Json json = engine::ParseJsonText(engine::Files::ReadAllText(file));
  // The nested braces spell a list that holds one component object.
  json["objects"].push_back({{"name", "Stray"}, {"components", {{{"$type", "WaveManager"}}}}});
  engine::Files::WriteAllText(file, json.dump());
  fs::create_directories(sandbox / "data");
  return sandbox / "data";
}

// Looked for in both directions: present when the menu should open, absent when it should not.
const std::string kMenuReached = "Opened window MainMenuWindow";
const std::string kNothingSaved = "The data directory cannot be written, so nothing will be saved: {data}";
const std::string kLeftAsItIs =
    "The save file could not be read ({data}/PlayerData.save: not a regular file); it is left as it is and a fresh "
    "save is used";

class BrokenStartup : public ::testing::TestWithParam<BrokenStart> {};

// Start-up never waits forever: what only costs the saves lets the game reach the menu, anything else ends it
// with the error and status 1 within a few frames.
TEST_P(BrokenStartup, ReachesTheMenuOrEndsWithTheErrorAtOnce) {
  const BrokenStart& c = GetParam();
  engine::testing::TempDirectory sandbox;
  // The set-up has to run before the next lines, which look for what it made.
  const fs::path data = c.setUp(sandbox.path());
  const fs::path content = fs::exists(sandbox / "content") ? sandbox / "content" : fs::path(REDOUBT_ASSETS_DIR);
  const fs::path save = data / "PlayerData.save";
  std::error_code ignored;
  // Looks at the entry itself without following a link, so a link to a device counts as a link.
  // The form with an error code does not throw; where the data directory is really a file, it
  // answers "not found".
  const fs::file_type saveBefore = fs::symlink_status(save, ignored).type();

  // The sandbox is also the working directory, so a script written there can be named without a
  // path.
  const Outcome outcome = RunGame(c.arguments + " --assets '" + content.string() + "'", sandbox.path().string(), true,
                                  data.string(), c.shell);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
  for (std::string line : c.logged) {
    // Only the first "{data}" of a line is replaced, so an expected text may hold it once; 6 is
    // the length of the marker. The loop works on a copy, which leaves the table unchanged.
    if (const auto at = line.find("{data}"); at != std::string::npos) line.replace(at, 6, data.string());
    EXPECT_THAT(outcome.output, ::testing::HasSubstr(line));
  }
  const std::string& output = outcome.output;
  if (c.reachesTheMenu) {
    EXPECT_THAT(output, ::testing::HasSubstr(kMenuReached));
  } else {
    EXPECT_THAT(output, ::testing::Not(::testing::HasSubstr(kMenuReached)));
    std::smatch frames;
    // Takes the count from either "Ran 12 frames" or "after 12 frames", as the second group. If
    // the game stopped before it printed a count, there is nothing to check here.
    if (std::regex_search(output, frames, std::regex("(Ran|after) ([0-9]+) frames"))) {
      EXPECT_LT(std::stoi(frames[2]), 60) << "the game ends within a few frames";
    }
  }
  // Whatever was in the save's place is still there as it was.
  EXPECT_EQ(fs::symlink_status(save, ignored).type(), saveBefore);
}

// The rows fall into two parts. Down to the full disk only the saves are lost, so the menu opens
// and the status is 0, except under autoplay, where the logged errors make it 1. From the first
// failing loading step on, a scene itself is broken and the game ends with 1 before the menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStartup,
    ::testing::Values(
        BrokenStart{"SaveIsADirectory",
                    [](const fs::path& sandbox) {
                      // The inner folder keeps the directory from being empty, so a plain remove
                      // of the path would fail as well.
                      return SaveIn(sandbox, [](const fs::path& save) { fs::create_directories(save / "inside"); });
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kLeftAsItIs, "Ran 600 frames"}},
        BrokenStart{"SaveIsAPipe",
                    [](const fs::path& sandbox) {
                      // Opening a pipe for reading blocks until a writer turns up, and none does
                      // here. A game that opened it without looking would hang instead of
                      // finishing its 600 frames.
                      return SaveIn(sandbox, [](const fs::path& save) { ::mkfifo(save.c_str(), 0600); });
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kLeftAsItIs}},
        BrokenStart{"SaveLinksToADevice",
                    [](const fs::path& sandbox) {
                      // This device never reaches an end, so reading it as a whole would not
                      // finish. The game has to judge what the link points at before it reads.
                      return SaveIn(sandbox, [](const fs::path& save) { fs::create_symlink("/dev/zero", save); });
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kLeftAsItIs}},
        BrokenStart{"SaveLinksToADirectory",
                    [](const fs::path& sandbox) {
                      // The inner function borrows `sandbox` by reference, which holds because
                      // SaveIn calls it before returning.
                      return SaveIn(sandbox,
                                    [&](const fs::path& save) { fs::create_directory_symlink(sandbox, save); });
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kLeftAsItIs}},
        BrokenStart{"SaveIsADirectoryUnderAutoplay",
                    [](const fs::path& sandbox) {
                      return SaveIn(sandbox, [](const fs::path& save) { fs::create_directories(save / "inside"); });
                    },
                    // Played on: the run's saves fail, and each failure is an error line. A fresh record has
                    // the tutorial to go through first, which saves nothing of the run while it lasts.
                    "--headless --autoplay --frames 13000",
                    true,
                    1,
                    {kLeftAsItIs,
                     "Wave 1 started: ", "Saving the active run failed: {data}/PlayerData.save: not a regular file",
                     "Result: timeout after 13000 frames"}},
        BrokenStart{"DataDirectoryIsAFile",
                    [](const fs::path& sandbox) {
                      engine::Files::WriteAllText(sandbox / "data", "a file");
                      return sandbox / "data";
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kNothingSaved + ": cannot create directory: Not a directory"}},
        BrokenStart{"DataDirectoryUnderAFile",
                    [](const fs::path& sandbox) {
                      // The file is now the parent of the data directory, one level higher than in
                      // the case before, and the system gives the same reason.
                      engine::Files::WriteAllText(sandbox / "data", "a file");
                      return sandbox / "data" / "redoubt";
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kNothingSaved + ": cannot create directory: Not a directory"}},
        // No file may grow past 0 bytes, as on a full disk (ignoring the signal, so a write fails instead).
        BrokenStart{"DataDirectoryIsFull",
                    [](const fs::path& sandbox) {
                      // The directory is sound and an empty file can still be created in it, so
                      // the trouble shows only when the first byte is written.
                      fs::create_directories(sandbox / "data");
                      return sandbox / "data";
                    },
                    "--headless --frames 600",
                    true,
                    0,
                    {kNothingSaved + ": write failed: File too large", "The settings could not be saved: "},
                    "trap '' XFSZ; ulimit -f 0"},
        BrokenStart{"ALoadingStepFails",
                    [](const fs::path& sandbox) { return BreakScene(sandbox, "main_menu"); },
                    "--headless --frames 600",
                    false,
                    1,
                    {"The main menu did not load", "The loading sequence stopped at MainMenuSceneLoadingStep"}},
        BrokenStart{"ALoadingStepFailsUnderAutoplay",
                    [](const fs::path& sandbox) { return BreakScene(sandbox, "main_menu"); },
                    "--headless --autoplay --frames 3000",
                    false,
                    1,
                    {"The loading sequence stopped at MainMenuSceneLoadingStep",
                     "(the game is ending with status 1, waiting for the main menu)"}},
        BrokenStart{"ALoadingStepFailsUnderAScript",
                    [](const fs::path& sandbox) {
                      // Written into the sandbox because the game runs there and the arguments
                      // name the script without a path.
                      engine::Files::WriteAllText(sandbox / "menu.json",
                                                  R"([{"waitFor": {"window": "MainMenuWindow"}}])");
                      return BreakScene(sandbox, "main_menu");
                    },
                    "--headless --script menu.json",
                    false,
                    1,
                    {"The input script stopped at step 0: the game is ending with status 1 waiting for window "
                     "MainMenuWindow"}},
        BrokenStart{"ThePersistentScenesFail",
                    [](const fs::path& sandbox) { return BreakScene(sandbox, "persistent_managers"); },
                    "--headless --frames 600",
                    false,
                    1,
                    {"Could not load scene scenes/persistent_managers: Cannot resolve"}},
        BrokenStart{"TheFirstSceneFails",
                    [](const fs::path& sandbox) { return BreakScene(sandbox, "first"); },
                    "--headless --frames 600",
                    false,
                    1,
                    {"Could not load the first scene: Cannot resolve"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The help names what each value is, and where the content comes from when none is named.
TEST(CommandLineHelp, NamesEachValueAndTheDefaultContentRoot) {
  engine::testing::TempDirectory empty;
  // The help needs no content, so it works from an empty directory and counts as a success.
  const Outcome outcome = RunGame("--help", empty.path().string());
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("TEXT")));
  for (const char* shown : {"--frames N", "--assets DIR", "--script FILE", "--seed N", "scripts/play passes"})
    EXPECT_THAT(outcome.output, ::testing::HasSubstr(shown));
}

TEST(CommandLineAutoplay, WritesOnlyItsLinesToTheOutputAndExitsOneAtTheFrameLimit) {
  engine::testing::TempDirectory data;
  // Errors are dropped here, so the checks below judge the standard output alone.
  const Outcome outcome = RunGame("--headless --autoplay --frames 300 --assets '" REDOUBT_ASSETS_DIR "'",
                                  data.path().string(), false, data.path().string());
  // Running out of frames is not a victory, so the status is 1 although nothing broke.
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::EndsWith("Result: timeout after 300 frames\n"));
  EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("[info]")));
}

TEST(CommandLineAutoplay, WinsWithExitZeroAndTheSameSeedGivesTheSameLinesSaveAndAnalytics) {
  engine::testing::TempDirectory first;
  engine::testing::TempDirectory second;
  const std::string arguments = "--headless --autoplay --seed 42 --assets '" REDOUBT_ASSETS_DIR "'";
  // Each game gets a directory of its own, so the second cannot pick up the save of the first, and
  // equal results have to come from the equal seed.
  const Outcome a = RunGame(arguments, first.path().string(), false, first.path().string());
  const Outcome b = RunGame(arguments, second.path().string(), false, second.path().string());
  EXPECT_EQ(a.exitCode, 0) << a.output;
  EXPECT_THAT(a.output, ::testing::HasSubstr("Result: victory after "));
  // The result line holds the number of frames, so this also compares how long the two games took.
  EXPECT_EQ(a.output, b.output);
  for (const char* file : {"PlayerData.save", "analytics.jsonl"}) {
    SCOPED_TRACE(file);
    // Ends the test when the file is absent, since the comparison below would have nothing to
    // read.
    ASSERT_TRUE(std::filesystem::exists(first.path() / file));
    EXPECT_EQ(engine::Files::ReadAllText(first.path() / file), engine::Files::ReadAllText(second.path() / file));
  }
}

// An error in the log fails the autoplayed game even when it is won: here the level has no follow camera.
TEST(CommandLineAutoplay, AnErrorInTheLogExitsOneEvenAfterAVictory) {
  engine::testing::TempDirectory content;
  engine::testing::TempDirectory data;
  std::filesystem::copy(REDOUBT_ASSETS_DIR, content.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path scene = content.path() / "scenes" / "world_1.json";
  engine::Json level = engine::ParseJsonText(engine::Files::ReadAllText(scene));
  auto& objects = level["objects"];
  // Objects without a template are passed over: the default given to `value` makes them read as
  // empty text, which does not match.
  const auto camera = std::find_if(objects.begin(), objects.end(), [](const engine::Json& object) {
    return object.value("template", "") == "@templates/follow_camera";
  });
  // Has to stop the test, because erasing the end iterator is not allowed and a level without this
  // camera would leave nothing to remove.
  ASSERT_NE(camera, objects.end());
  objects.erase(camera);
  engine::Files::WriteAllText(scene, level.dump());

  // Unlike the other autoplayed games, this one is run with its errors included, because the text
  // about the missing camera is among the things looked for.
  const Outcome outcome = RunGame("--headless --autoplay --assets '" + content.path().string() + "'",
                                  data.path().string(), true, data.path().string());
  // The status is 1 although the output below also reports a victory, so a script that looks only
  // at the status still notices the logged error.
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("PlayerCamera not found in the scene."));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Result: victory after "));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("1 error line in the log during the game"));
}

}  // namespace
