#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "bench/BaselineRatio.h"
#include "bench/FreshDataDirectory.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "window/WindowLoop.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<app::GameHost> MakeHost(const std::string& run) {
  app::StartupOptions options;
  options.contentRoot = REDOUBT_ASSETS_DIR;
  options.dataDirectory = bench::FreshDataDirectory("window-bench", run);
  return std::make_unique<app::GameHost>(options);
}

// The wave of the first world with the most enemies, counted from 1 as the autopilot's lines count them.
int BusiestWave(app::GameHost& host) {
  const auto& config = host.content().Load<game::WaveConfig>("@waves/world_1");
  int busiest = 0;
  int most = -1;
  for (int i = 0; i < config.GetWaveCount(); ++i) {
    int enemies = 0;
    for (const auto& spawn : config.TryGetWaveForIndex(i)->spawns) enemies += spawn.amount;
    if (enemies > most) {
      most = enemies;
      busiest = i;
    }
  }
  return busiest + 1;
}

struct WaveOver : std::runtime_error {
  WaveOver() : std::runtime_error("the busiest wave is over") {}
};

// Plays the first world with the autopilot to the end of its busiest wave; `frame` runs each frame of that
// wave and answers the seconds it counts, the frames before it are stepped headless. Answers the wave's frames.
template <class Frame>
long long TimeBusiestWave(app::GameHost& host, benchmark::State& state, double& seconds, Frame&& frame) {
  const int wave = BusiestWave(host);
  const std::string started = "Wave " + std::to_string(wave) + " started";
  const std::string ended = "Wave " + std::to_string(wave) + " ended";
  bool in = false;
  bool over = false;
  long long frames = 0;
  app::AutopilotOptions pilot;
  pilot.report = [&](const std::string& line) {
    if (line.rfind(started, 0) == 0) in = true;
    if (line.rfind(ended, 0) == 0) over = true;
  };
  pilot.stepFrame = [&] {
    if (over) throw WaveOver();
    if (!in) {
      host.world().Step(app::InputScript::kFrameStep);
      return;
    }
    seconds += frame();
    ++frames;
  };
  host.Start();
  const app::AutopilotResult result = app::Autopilot(host.world(), pilot).Run();
  if (result.failure != WaveOver().what()) state.SkipWithError(("the autopilot stopped: " + result.failure).c_str());
  state.SetLabel("wave " + std::to_string(wave));
  return frames;
}

// Frames per second of the first world's busiest wave, played by the autopilot and drawn at 1280 x 720 by
// Mesa's software renderer (world step, meshes, widgets and the copy to the window, each frame). Needs a
// display: run it under Xvfb. The time is the wave's drawn frames only.
void BM_BusiestWaveInWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display: run under Xvfb (xvfb-run build/WindowBench)");
    return;
  }
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // Mesa would hold each frame to the display's refresh; this measures how fast the frames can be drawn.
  ::setenv("vblank_mode", "0", 1);
  engine::LogCapture quiet;
  int run = 0;
  for (auto _ : state) {
    auto host = MakeHost("window-" + std::to_string(run++));
    window::WindowLoop loop(host->world(), REDOUBT_ASSETS_DIR, {1280, 720, "Redoubt benchmark"});
    double seconds = 0.0;
    const long long frames = TimeBusiestWave(*host, state, seconds, [&] {
      const auto start = Clock::now();
      loop.StepFrame();
      return std::chrono::duration<double>(Clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frame_ms"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
  }
}
BENCHMARK(BM_BusiestWaveInWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The baseline: the same wave of the same deterministic game stepped by the headless loop, nothing drawn.
void BM_BusiestWaveHeadless(benchmark::State& state) {
  engine::LogCapture quiet;
  int run = 0;
  for (auto _ : state) {
    auto host = MakeHost("headless-" + std::to_string(run++));
    double seconds = 0.0;
    const long long frames = TimeBusiestWave(*host, state, seconds, [&] {
      const auto start = Clock::now();
      host->world().Step(app::InputScript::kFrameStep);
      return std::chrono::duration<double>(Clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_ms"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
  }
}
BENCHMARK(BM_BusiestWaveHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBaselines(
      argc, argv, {{"BM_BusiestWaveInWindow", "BM_BusiestWaveHeadless", "the headless loop on the same wave"}});
}
