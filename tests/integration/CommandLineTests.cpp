#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDirectory.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs the game with `arguments` from `directory`, its output and errors together.
Outcome RunGame(const std::string& arguments, const std::string& directory) {
  const std::string command = "cd '" + directory + "' && '" REDOUBT_GAME_EXECUTABLE "' " + arguments + " 2>&1";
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
                                     "No content root: there is no ./assets here; pass --assets DIR"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
