#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// An engine benchmark and the baseline that does the same work without our layer. Runs pair up by their
// arguments: "BM_Step/bodies:5000" goes with "BM_StepBareBullet/bodies:5000".
struct BaselinePair {
  std::string engine;
  std::string baseline;
  std::string baselineName;  // what the baseline is, for the table ("bare Bullet world")
};

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// For work whose cost swings with the machine's load: each iteration times one call of `engine` and one of
// `baseline` back to back (which goes first alternates), so both see the same moment. Sets the counters the
// reporter's table reads: the median seconds of each side and the median of the per-iteration ratios.
template <class Engine, class Baseline>
void RunPaired(benchmark::State& state, const std::string& baselineName, Engine&& engine, Baseline&& baseline) {
  using Clock = std::chrono::steady_clock;
  const auto timed = [](auto& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  std::vector<double> engineTimes;
  std::vector<double> baselineTimes;
  std::vector<double> ratios;
  bool engineFirst = true;
  for (auto _ : state) {
    double e = 0.0;
    double b = 0.0;
    if (engineFirst) {
      e = timed(engine);
      b = timed(baseline);
    } else {
      b = timed(baseline);
      e = timed(engine);
    }
    engineFirst = !engineFirst;
    engineTimes.push_back(e);
    baselineTimes.push_back(b);
    ratios.push_back(b > 0.0 ? e / b : 0.0);
  }
  state.counters["engine_s"] = Median(engineTimes);
  state.counters["baseline_s"] = Median(baselineTimes);
  state.counters["ratio"] = Median(ratios);
  state.SetLabel(baselineName);
}

// The console table as usual, then one line per pair: median real time of each side over the repetitions of
// this run, and engine / baseline; and one per paired benchmark (RunPaired), medians over its repetitions. Run
// with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true for medians of interleaved
// repetitions.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<BaselinePair> pairs) : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_report_aggregates_only only the aggregates come; their medians stand in for the runs.
    const bool aggregatesOnly =
        std::none_of(runs.begin(), runs.end(), [](const Run& run) { return run.run_type == Run::RT_Iteration; });
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (aggregatesOnly ? run.aggregate_name != "median" : run.run_type != Run::RT_Iteration) continue;
      if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) {
        Paired& paired = paired_[run.run_name.str()];
        paired.engine.push_back(run.counters.at("engine_s").value);
        paired.baseline.push_back(run.counters.at("baseline_s").value);
        paired.ratio.push_back(ratio->second.value);
        paired.baselineName = run.report_label;
        continue;
      }
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      times_[run.run_name.str()].push_back(seconds);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-48s %12s %12s %8s  baseline\n", "engine benchmark", "engine", "baseline", "ratio");
    for (const auto& [name, samples] : times_) {
      for (const BaselinePair& pair : pairs_) {
        if (name.compare(0, pair.engine.size(), pair.engine) != 0) continue;
        const std::string args = name.substr(pair.engine.size());
        if (!args.empty() && args.front() != '/') continue;
        const auto baseline = times_.find(pair.baseline + args);
        if (baseline == times_.end()) continue;
        const double engine = Median(samples);
        const double raw = Median(baseline->second);
        std::printf("%-48s %12s %12s %7.2fx  %s\n", name.c_str(), Format(engine).c_str(), Format(raw).c_str(),
                    raw > 0.0 ? engine / raw : 0.0, pair.baselineName.c_str());
      }
    }
    for (const auto& [name, paired] : paired_) {
      std::printf("%-48s %12s %12s %7.2fx  %s (paired)\n", name.c_str(), Format(Median(paired.engine)).c_str(),
                  Format(Median(paired.baseline)).c_str(), Median(paired.ratio), paired.baselineName.c_str());
    }
    std::fflush(stdout);
  }

 private:
  struct Paired {
    std::vector<double> engine;
    std::vector<double> baseline;
    std::vector<double> ratio;
    std::string baselineName;
  };
  static std::string Format(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
      std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
      std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    } else {
      std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    }
    return text;
  }

  std::vector<BaselinePair> pairs_;
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, Paired> paired_;
};

inline int RunWithBaselines(int argc, char** argv, std::vector<BaselinePair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
