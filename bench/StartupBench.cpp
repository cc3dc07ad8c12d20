/*
 * Measures how long the game takes from nothing to its main menu, once inside this process and
 * once as a separate headless program. FramesToMenu first finds how many frames that takes, and
 * both benchmarks then run exactly that many, so the work per iteration is fixed. Each iteration
 * also times a baseline with the library's timer paused: an unstarted host stepping the same
 * frames, or the program asked for zero frames.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "bench/FreshDataDirectory.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshDataDirectory(int run) {
  // The number names the run: -1 is the frame search, the in-process benchmark counts from 0 and
  // the process benchmark from 1000.
  return bench::FreshDataDirectory("startup-bench", std::to_string(run));
}

// Frames the shipped start-up takes to show the main menu, found once.
int FramesToMenu() {
  // The lambda runs on the first call only; later calls return the stored count without starting a
  // host.
  static const int frames = [] {
    engine::LogCapture quiet;
    app::StartupOptions options;
    options.contentRoot = REDOUBT_ASSETS_DIR;
    options.dataDirectory = FreshDataDirectory(-1);
    app::GameHost host(options);
    host.Start();
    const auto result =
        app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}])", "bench").Run(host.world());
    return result.frames;
  }();
  return frames;
}

// In process: content database, world and root scope, then build index 0 to the main menu. Beside it, the
// baseline: the same host stepping the same frames with nothing started.
void BM_StartupToMainMenuInProcess(benchmark::State& state) {
  engine::LogCapture quiet;
  // Fetched before the loop, so the search is not timed.
  const int frames = FramesToMenu();
  int run = 0;
  double measured = 0.0;
  double baseline = 0.0;
  for (auto _ : state) {
    app::StartupOptions options;
    options.contentRoot = REDOUBT_ASSETS_DIR;
    options.dataDirectory = FreshDataDirectory(run++);
    auto start = Clock::now();
    {
      // The inner block ends the host's life before the clock is read, so tearing it down counts,
      // here and in the baseline alike.
      app::GameHost host(options);
      host.Start();
      host.world().StepFrames(frames, app::InputScript::kFrameStep);
      benchmark::DoNotOptimize(host.world().sceneCount());
    }
    measured += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    options.dataDirectory = FreshDataDirectory(run++);
    start = Clock::now();
    {
      app::GameHost host(options);
      host.world().StepFrames(frames, app::InputScript::kFrameStep);
    }
    baseline += std::chrono::duration<double>(Clock::now() - start).count();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["baseline_ms"] = benchmark::Counter(baseline * 1e3 / static_cast<double>(state.iterations()));
  // Both totals cover the same number of iterations, so their quotient is also the ratio of the
  // means.
  state.counters["ratio_to_baseline"] = measured / baseline;
}
BENCHMARK(BM_StartupToMainMenuInProcess)->Unit(benchmark::kMillisecond);

// Runs the game in a child process and waits for it. Returns its exit code, or -1 if it ended
// without exiting normally, for instance by a signal.
int RunGame(const std::string& frames, const std::filesystem::path& data) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("REDOUBT_DATA_DIR", data.c_str(), 1);
    const std::string binary = std::string(REDOUBT_BINARY_DIR) + "/redoubt";
    const std::string assets = REDOUBT_ASSETS_DIR;
    // Quiet: the log would swamp the benchmark's own output.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--assets", assets.c_str(), "--frames", frames.c_str(),
            static_cast<char*>(nullptr));
    // Reached only if execl fails, as it does not return on success. _Exit leaves without running
    // the exit handlers inherited from the benchmark, and the caller sees 127 as a failed run.
    std::_Exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole process, `redoubt --headless` to the main menu, beside the same process running no frame.
void BM_StartupToMainMenuProcess(benchmark::State& state) {
  const std::string binary = std::string(REDOUBT_BINARY_DIR) + "/redoubt";
  if (::access(binary.c_str(), X_OK) != 0) {
    state.SkipWithError(("no game binary at " + binary + ": build the redoubt target first").c_str());
    return;
  }
  const std::string frames = std::to_string(FramesToMenu());
  int run = 1000;
  double measured = 0.0;
  double baseline = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    const int status = RunGame(frames, FreshDataDirectory(run++));
    measured += std::chrono::duration<double>(Clock::now() - start).count();
    // A skipped benchmark must not pause or resume its timer any more; leave the loop instead.
    if (status != 0) {
      state.SkipWithError(("redoubt exited with " + std::to_string(status)).c_str());
      break;
    }
    state.PauseTiming();
    start = Clock::now();
    const int idleStatus = RunGame("0", FreshDataDirectory(run++));
    baseline += std::chrono::duration<double>(Clock::now() - start).count();
    // Resumed before the status is examined, because the timer may not be touched once
    // SkipWithError has been called.
    state.ResumeTiming();
    if (idleStatus != 0) {
      state.SkipWithError(("redoubt running no frame exited with " + std::to_string(idleStatus)).c_str());
      break;
    }
  }
  // A failed run leaves the totals incomplete, with the baseline possibly still zero, so no
  // counters are derived from them.
  if (state.error_occurred()) return;
  state.counters["baseline_ms"] = benchmark::Counter(baseline * 1e3 / static_cast<double>(state.iterations()));
  state.counters["ratio_to_baseline"] = measured / baseline;
}
BENCHMARK(BM_StartupToMainMenuProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
