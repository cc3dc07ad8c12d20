#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
