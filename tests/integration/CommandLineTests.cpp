#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/JsonText.h"
#include "engine/services/Files.h"
#include "tests/support/TempDirectory.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs the game with `arguments` from `directory`, its output and errors together, or its output alone; a data
// directory keeps its saves apart.
Outcome RunGame(const std::string& arguments, const std::string& directory, bool withErrors = true,
                const std::string& dataDirectory = {}) {
  const std::string environment = dataDirectory.empty() ? "" : "REDOUBT_DATA_DIR='" + dataDirectory + "' ";
  const std::string command = "cd '" + directory + "' && " + environment + "'" REDOUBT_GAME_EXECUTABLE "' " +
                              arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.output += buffer.data();
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

struct BadCommandLine {
  const char* name;
  std::string arguments;
  std::string message;
};

void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class CommandLineRefusal : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRefusal, SaysWhatWasExpectedAndExitsNonZero) {
  engine::testing::TempDirectory empty;  // no ./assets here
  const Outcome outcome = RunGame(GetParam().arguments, empty.path().string());
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_EQ(outcome.output, GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusal,
    ::testing::Values(BadCommandLine{"FramesNotANumber", "--headless --frames abc",
                                     "--frames: expected a whole number of 0 or more, got 'abc'"},
                      BadCommandLine{"FramesNegative", "--headless --frames -1",
                                     "--frames: expected a whole number of 0 or more, got '-1'"},
                      BadCommandLine{"FramesTooLarge", "--headless --frames 99999999999",
                                     "--frames: expected a whole number of 0 or more, got '99999999999'"},
                      BadCommandLine{"AssetsNotADirectory", "--headless --assets /nonexistent",
                                     "--assets: '/nonexistent' is not a directory"},
                      BadCommandLine{"NoContentRoot", "--headless --frames 1",
                                     "No content root: there is no ./assets here; pass --assets DIR"},
                      BadCommandLine{"AutoplayWithoutHeadless", "--autoplay",
                                     "--autoplay: needs --headless (there is no window yet)"},
                      BadCommandLine{"AutoplayWithAScript", "--headless --autoplay --script play.json",
                                     "--autoplay: cannot be combined with --script"},
                      BadCommandLine{"AutoplayFramesNotANumber", "--headless --autoplay --frames 1e6",
                                     "--frames: expected a whole number of 0 or more, got '1e6'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineAutoplay, WritesOnlyItsLinesToTheOutputAndExitsOneAtTheFrameLimit) {
  engine::testing::TempDirectory data;
  const Outcome outcome = RunGame("--headless --autoplay --frames 300 --assets '" REDOUBT_ASSETS_DIR "'",
                                  data.path().string(), false, data.path().string());
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_THAT(outcome.output, ::testing::EndsWith("Result: timeout after 300 frames\n"));
  EXPECT_THAT(outcome.output, ::testing::Not(::testing::HasSubstr("[info]")));
}

TEST(CommandLineAutoplay, WinsWithExitZeroAndTheSameSeedGivesTheSameLinesSaveAndAnalytics) {
  engine::testing::TempDirectory first;
  engine::testing::TempDirectory second;
  const std::string arguments = "--headless --autoplay --seed 42 --assets '" REDOUBT_ASSETS_DIR "'";
  const Outcome a = RunGame(arguments, first.path().string(), false, first.path().string());
  const Outcome b = RunGame(arguments, second.path().string(), false, second.path().string());
  EXPECT_EQ(a.exitCode, 0) << a.output;
  EXPECT_THAT(a.output, ::testing::HasSubstr("Result: victory after "));
  EXPECT_EQ(a.output, b.output);
  for (const char* file : {"PlayerData.save", "analytics.jsonl"}) {
    SCOPED_TRACE(file);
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
  const auto camera = std::find_if(objects.begin(), objects.end(), [](const engine::Json& object) {
    return object.value("template", "") == "@templates/follow_camera";
  });
  ASSERT_NE(camera, objects.end());
  objects.erase(camera);
  engine::Files::WriteAllText(scene, level.dump());

  const Outcome outcome = RunGame("--headless --autoplay --assets '" + content.path().string() + "'",
                                  data.path().string(), true, data.path().string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("PlayerCamera not found in the scene."));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("Result: victory after "));
  EXPECT_THAT(outcome.output, ::testing::HasSubstr("1 error line in the log during the game"));
}

}  // namespace
