#pragma once

#include <algorithm>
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

// The console table as usual, then one line per pair: median real time of each side over the repetitions of
// this run, and engine / baseline. Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// for medians of interleaved repetitions.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<BaselinePair> pairs) : ConsoleReporter(OO_Tabular), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      times_[run.benchmark_name()].push_back(seconds);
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
    std::fflush(stdout);
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  }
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
