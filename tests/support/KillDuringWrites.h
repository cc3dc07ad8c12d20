#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace engine::testing {

// Kills a process in the middle of its writes, again and again. A forked child writes in a loop, alternating
// write(true) and write(false), and is killed with SIGKILL at seeded random moments after one or two whole
// writes, somewhere in the next one or two (timed from writes made here first, so the kills land inside writes
// whatever the speed of the build and the disk). After each kill, `afterKill(kill)` looks at what was left and
// starts again as the next run of the program would. Returns how long one write takes.
inline std::chrono::microseconds KillDuringWrites(int kills, unsigned seed, const std::function<void(bool)>& write,
                                                  const std::function<void(int)>& afterKill) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 4; ++i) write(i % 2 == 0);
  const auto writeTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) / 4;

  std::mt19937 random(seed);
  for (int kill = 0; kill < kills; ++kill) {
    int written[2];
    if (::pipe(written) != 0) {
      ADD_FAILURE() << "pipe failed";
      return writeTime;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return writeTime;
    }
    if (child == 0) {
      ::close(written[0]);
      for (bool first = true;; first = !first) {
        try {
          write(first);
        } catch (...) {
          ::_exit(2);
        }
        if (::write(written[1], "w", 1) != 1) ::_exit(3);
      }
    }
    ::close(written[1]);
    const int wholeWrites = 1 + static_cast<int>(random() % 2);
    const auto delay = writeTime * static_cast<int>(random() % 1500) / 1000;
    char byte = 0;
    bool childWrote = true;
    for (int i = 0; i < wholeWrites && childWrote; ++i) childWrote = ::read(written[0], &byte, 1) == 1;
    if (childWrote) std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(written[0]);
    if (!childWrote || !WIFSIGNALED(status)) {
      ADD_FAILURE() << "the writing child failed by itself at kill " << kill;
      return writeTime;
    }
    afterKill(kill);
    if (::testing::Test::HasFatalFailure()) return writeTime;
  }
  return writeTime;
}

}  // namespace engine::testing
