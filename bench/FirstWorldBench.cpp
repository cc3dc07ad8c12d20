#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "bench/FreshDataDirectory.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/PlayerView/PlayerView.h"
#include "game/Utility/PoolManager.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FreshDataDirectory(const std::string& run) {
  return bench::FreshDataDirectory("first-world-bench", run);
}

std::unique_ptr<app::GameHost> MakeHost(const std::filesystem::path& data) {
  app::StartupOptions options;
  options.contentRoot = REDOUBT_ASSETS_DIR;
  options.dataDirectory = data;
  return std::make_unique<app::GameHost>(options);
}

// Resident set size from /proc, in bytes, once the allocator has handed its free pages back, so what is
// measured is what the game holds rather than what the allocator keeps in reserve.
double ResidentBytes() {
  ::malloc_trim(0);
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// The whole first-world run as the autopilot plays it, start-up to the menu again, as simulated seconds per
// wall-clock second. Beside it, the baseline: the same number of frames of the same host with nothing loaded,
// which is what the engine's frame loop alone costs.
void BM_FirstWorldRun(benchmark::State& state) {
  engine::LogCapture quiet;
  double simulated = 0.0;
  double measured = 0.0;
  double baseline = 0.0;
  int run = 0;
  for (auto _ : state) {
    auto host = MakeHost(FreshDataDirectory(std::to_string(run++)));
    auto start = Clock::now();
    host->Start();
    const app::AutopilotResult result = app::Autopilot(host->world(), {}).Run();
    measured += std::chrono::duration<double>(Clock::now() - start).count();
    // A skipped benchmark must not pause or resume its timer any more; leave the loop instead.
    if (result.outcome != app::AutopilotResult::Outcome::Victory) {
      state.SkipWithError("the autopilot did not win");
      break;
    }
    simulated += static_cast<double>(result.frames) * app::InputScript::kFrameStep;
    state.PauseTiming();
    auto idle = MakeHost(FreshDataDirectory(std::to_string(run++)));
    start = Clock::now();
    idle->world().StepFrames(static_cast<int>(result.frames), app::InputScript::kFrameStep);
    baseline += std::chrono::duration<double>(Clock::now() - start).count();
    state.ResumeTiming();
  }
  if (state.error_occurred()) return;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / measured;
  state.counters["idle_sim_s_per_wall_s"] = simulated / baseline;
  state.counters["ratio_to_baseline"] = measured / baseline;
}
BENCHMARK(BM_FirstWorldRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a tour of the worlds cost: each world's simulated and wall-clock seconds, and each wave's frames, the
// frames it spans in the tour and the most enemies alive at once.
struct TourCosts {
  struct World {
    double simulated = 0.0;
    double wall = 0.0;
  };
  struct Wave {
    long long first = -1;
    long long last = -1;
    double wall = 0.0;
    std::size_t mostAlive = 0;
  };
  std::map<int, World> worlds;
  std::map<std::string, Wave> waves;
};

constexpr long long kAliveCountInterval = 10;

// One tour from a first launch with a fresh data directory, `frame` called after each frame with its number
// and how long it took; stops at `frameLimit`.
app::AutopilotResult Tour(const std::string& run, int frameLimit, TourCosts& costs,
                          const std::function<void(engine::World&, long long, double)>& frame) {
  auto host = MakeHost(FreshDataDirectory(run));
  engine::World& world = host->world();
  int current = 0;
  std::string wave;
  long long frames = 0;
  Clock::time_point worldStart = Clock::now();
  double outside = 0.0;
  app::AutopilotOptions options;
  options.frameLimit = frameLimit;
  options.stepFrame = [&] {
    const auto start = Clock::now();
    world.Step(app::InputScript::kFrameStep);
    const auto stepped = Clock::now();
    const double took = std::chrono::duration<double>(stepped - start).count();
    if (!wave.empty()) {
      TourCosts::Wave& cost = costs.waves[wave];
      if (cost.first < 0) cost.first = frames;
      cost.last = frames;
      cost.wall += took;
      // Counted now and then: looking at every enemy costs more than the frame.
      if (frames % kAliveCountInterval == 0) {
        if (const auto level = game::PlayerView(world).Level()) {
          cost.mostAlive = std::max(cost.mostAlive, level->Enemies().size());
        }
      }
    }
    frame(world, frames++, took);
    outside += std::chrono::duration<double>(Clock::now() - stepped).count();
  };
  options.report = [&](const std::string& line) {
    int number = 0;
    long long played = 0;
    char title[64] = {};
    if (std::sscanf(line.c_str(), "World %d: victory after %lld frames", &number, &played) == 2) {
      TourCosts::World& cost = costs.worlds[number];
      cost.simulated += static_cast<double>(played) * app::InputScript::kFrameStep;
      cost.wall += std::chrono::duration<double>(Clock::now() - worldStart).count() - outside;
      wave.clear();
    } else if (std::sscanf(line.c_str(), "World %d: %63s", &number, title) == 2) {
      current = number;
      worldStart = Clock::now();
      outside = 0.0;
    } else if (std::sscanf(line.c_str(), "Wave %d started", &number) == 1) {
      wave = "world " + std::to_string(current) + " wave " + std::to_string(number);
    }
  };
  host->Start();
  return app::Autopilot(world, options).RunWorlds();
}

// The worlds as the autopilot tours them from a first launch, each won in turn: simulated seconds per wall
// second of each world, and for the busiest wave (the most enemies alive at once) its mean frame time beside
// the navigation step alone. The navigation is timed in a second, identical tour up to the end of that wave,
// by stepping it once more after each of the wave's frames by a millionth of a second: the crowd plans and
// steers as in the frame and moves by micrometres, which is why the first tour's figures come from a tour not
// touched so. The baseline is the navigation step itself.
void BM_WorldsTour(benchmark::State& state) {
  constexpr float kNavProbeStep = 1e-6f;
  engine::LogCapture quiet;
  TourCosts costs;
  double navSeconds = 0.0;
  double navFrames = 0.0;
  std::string busiestName;
  TourCosts::Wave busiest;
  int run = 0;
  for (auto _ : state) {
    TourCosts tour;
    const app::AutopilotResult result = Tour("tour-" + std::to_string(run++), app::AutopilotOptions().frameLimit, tour,
                                             [](auto&, long long, double) {});
    if (result.outcome != app::AutopilotResult::Outcome::Victory) {
      state.SkipWithError("the autopilot did not win every world");
      break;
    }
    for (const auto& [number, cost] : tour.worlds) {
      costs.worlds[number].simulated += cost.simulated;
      costs.worlds[number].wall += cost.wall;
    }
    const auto most = std::max_element(tour.waves.begin(), tour.waves.end(), [](const auto& a, const auto& b) {
      return a.second.mostAlive < b.second.mostAlive;
    });
    if (most == tour.waves.end()) continue;
    busiestName = most->first;
    busiest.first = most->second.first;
    busiest.last = most->second.last;
    busiest.mostAlive = most->second.mostAlive;
    busiest.wall += most->second.wall;
    navFrames += static_cast<double>(most->second.last - most->second.first + 1);
    TourCosts probed;
    Tour("probe-" + std::to_string(run++), static_cast<int>(busiest.last + 1), probed,
         [&](engine::World& world, long long frame, double) {
           if (frame < busiest.first || frame > busiest.last) return;
           const auto start = Clock::now();
           world.Subsystem<engine::NavMesh>().Advance(kNavProbeStep);
           navSeconds += std::chrono::duration<double>(Clock::now() - start).count();
         });
  }
  if (state.error_occurred()) return;
  for (const auto& [number, cost] : costs.worlds) {
    state.counters["world_" + std::to_string(number) + "_sim_s_per_wall_s"] = cost.simulated / cost.wall;
  }
  if (navFrames == 0.0) return;
  state.SetLabel("busiest: " + busiestName);
  state.counters["busiest_alive"] = static_cast<double>(busiest.mostAlive);
  state.counters["busiest_frame_ms"] = busiest.wall / navFrames * 1e3;
  state.counters["busiest_nav_ms"] = navSeconds / navFrames * 1e3;
  state.counters["ratio_to_nav"] = busiest.wall / navSeconds;
}
BENCHMARK(BM_WorldsTour)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kSoakRuns = 20;

// What the world holds back at the menu: its pooled objects and the physics world's colliders.
struct Held {
  std::size_t objects = 0;
  int colliders = 0;
  bool operator==(const Held&) const = default;
};

Held HeldAtMenu(engine::World& world) {
  return {world.liveObjectCount(), world.Subsystem<engine::PhysicsWorld>().colliderCount()};
}

// The largest size each of the level's pools reached in a run, by template, read while the level is loaded.
void NotePoolSizes(engine::World& world, std::map<std::string, int>& largest) {
  if (auto* pools = world.FindAnyObjectByType<game::PoolManager>(true)) {
    pools->ForEachPool([&](const engine::Template& prefab, const game::GameObjectPool& pool) {
      int& size = largest[prefab.assetPath()];
      size = std::max(size, pool.countAll());
    });
  }
}

// A soak: the autopilot plays the first world twenty times in one process, back to the menu each time.
// Resident memory after the last run must stay within 5% of that after the first, and every pool must be back
// to what it held after the first run: the world's object pool and the physics world, at the menu. The level's
// own pools go with the level; their sizes depend on each run's random choices and are shown, not compared.
// The baseline is the first run itself.
void BM_FirstWorldSoak(benchmark::State& state) {
  engine::LogCapture quiet;
  for (auto _ : state) {
    auto host = MakeHost(FreshDataDirectory("soak"));
    host->Start();
    double firstResident = 0.0;
    double lastResident = 0.0;
    Held first;
    bool held = true;
    bool allWon = true;
    std::map<std::string, int> largestPools;
    for (int run = 0; run < kSoakRuns; ++run) {
      app::AutopilotOptions options;
      options.report = [&](const std::string& line) {
        if (line.find(" ended: ") != std::string::npos) NotePoolSizes(host->world(), largestPools);
      };
      const app::AutopilotResult result = app::Autopilot(host->world(), options).Run();
      allWon = allWon && result.outcome == app::AutopilotResult::Outcome::Victory;
      const Held now = HeldAtMenu(host->world());
      if (run == 0) {
        firstResident = ResidentBytes();
        first = now;
      } else {
        held = held && now == first;
      }
      lastResident = ResidentBytes();
      std::fprintf(stderr, "run %d: %lld frames, %.1f MB resident, %zu objects at the menu\n", run, result.frames,
                   lastResident / 1e6, now.objects);
    }
    const double growth = firstResident > 0.0 ? lastResident / firstResident - 1.0 : 0.0;
    state.counters["first_run_MB"] = firstResident / 1e6;
    state.counters["last_run_MB"] = lastResident / 1e6;
    state.counters["growth_pct"] = growth * 100.0;
    state.counters["objects_at_menu"] = static_cast<double>(first.objects);
    for (const auto& [prefab, size] : largestPools) state.counters["pool " + prefab] = size;
    if (!allWon) state.SkipWithError("a run was not won");
    if (growth > 0.05) state.SkipWithError("resident memory grew by more than 5%");
    if (!held) state.SkipWithError("the world held more objects or colliders at the menu than after the first run");
  }
}
BENCHMARK(BM_FirstWorldSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
