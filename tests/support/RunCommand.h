#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace engine::testing {

struct CommandOutcome {
  int exitCode = -1;  // -1 when it did not exit normally or could not start
  std::string output;
};

// Runs a shell command and collects what it writes to its standard output.
inline CommandOutcome RunCommand(const std::string& command) {
  CommandOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.output += buffer.data();
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace engine::testing
