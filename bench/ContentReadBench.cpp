// The content reader against a plain conversion of the same parsed JSON: a 20,000-row upgrade table read
// into a typed asset through the AssetDatabase (type checks, names of enums, unknown-field checks, paths
// kept for messages) beside hand-written nlohmann lookups into a plain struct. Parsing is outside both.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/EnumName.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"

namespace bench {

enum class StatKind { Health, Damage, Speed, Range, Armor };
inline std::span<const engine::EnumName<StatKind>> EnumNames(StatKind) {
  static constexpr engine::EnumName<StatKind> names[] = {{StatKind::Health, "Health"},
                                                         {StatKind::Damage, "Damage"},
                                                         {StatKind::Speed, "Speed"},
                                                         {StatKind::Range, "Range"},
                                                         {StatKind::Armor, "Armor"}};
  return names;
}

enum class Operator { Add, Multiply, Override };
inline std::span<const engine::EnumName<Operator>> EnumNames(Operator) {
  static constexpr engine::EnumName<Operator> names[] = {
      {Operator::Add, "Add"}, {Operator::Multiply, "Multiply"}, {Operator::Override, "Override"}};
  return names;
}

struct Cost {
  std::string resource;
  int amount = 0;

  template <class V>
  void Reflect(V& v) {
    v("resource", resource);
    v("amount", amount);
  }
};

struct UpgradeRow {
  int level = 0;
  StatKind statType = StatKind::Health;
  Operator operatorType = Operator::Add;
  float value = 0.0f;
  std::vector<Cost> costs;

  template <class V>
  void Reflect(V& v) {
    v("level", level);
    v("statType", statType);
    v("operatorType", operatorType);
    v("value", value);
    v("costs", costs, {"price"});
  }
};

class UpgradeTable final : public engine::Asset {
 public:
  std::vector<UpgradeRow> levelUpgrades;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("levelUpgrades", levelUpgrades);
  }
};

constexpr int kRows = 20000;

engine::Json MakeTable() {
  static constexpr const char* kStats[] = {"Health", "Damage", "Speed", "Range", "Armor"};
  static constexpr const char* kOperators[] = {"Add", "Multiply", "Override"};
  static constexpr const char* kResources[] = {"wood", "stone", "gold"};
  engine::Json rows = engine::Json::array();
  for (int i = 0; i < kRows; ++i) {
    engine::Json costs = engine::Json::array();
    costs.push_back({{"resource", kResources[i % 3]}, {"amount", 10 + i % 90}});
    rows.push_back({{"level", 1 + i % 50},
                    {"statType", kStats[i % 5]},
                    {"operatorType", kOperators[i % 3]},
                    {"value", 0.5 + (i % 7)},
                    {"costs", std::move(costs)}});
  }
  return {{"$type", "UpgradeTable"}, {"levelUpgrades", std::move(rows)}};
}

template <class E>
E PlainEnum(const engine::Json& value) {
  const auto parsed = engine::EnumFromName<E>(value.get_ref<const std::string&>());
  if (!parsed) throw std::runtime_error("unknown enum name");
  return *parsed;
}

// The baseline: what a hand-written loader does with the parsed tree, with the library's own type checks.
std::vector<UpgradeRow> PlainConvert(const engine::Json& table) {
  std::vector<UpgradeRow> out;
  const engine::Json& rows = table.at("levelUpgrades");
  out.reserve(rows.size());
  for (const engine::Json& row : rows) {
    UpgradeRow r;
    r.level = row.at("level").get<int>();
    r.statType = PlainEnum<StatKind>(row.at("statType"));
    r.operatorType = PlainEnum<Operator>(row.at("operatorType"));
    r.value = row.at("value").get<float>();
    for (const engine::Json& cost : row.at("costs")) {
      r.costs.push_back(Cost{cost.at("resource").get<std::string>(), cost.at("amount").get<int>()});
    }
    out.push_back(std::move(r));
  }
  return out;
}

void BM_PlainConversion(benchmark::State& state) {
  const engine::Json table = MakeTable();
  for (auto _ : state) {
    auto rows = PlainConvert(table);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainConversion)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_ContentReader(benchmark::State& state) {
  const engine::Json table = MakeTable();
  auto setup = engine::AssetDatabase::Setup{
      [](engine::TypeRegistry& types) { types.RegisterAsset<UpgradeTable>("UpgradeTable"); }, {}};
  int n = 0;
  for (auto _ : state) {
    // A fresh database each round, so every round reads the table anew; its making and unmaking are untimed.
    state.PauseTiming();
    auto database = std::make_unique<engine::AssetDatabase>("unused-content-root", setup);
    state.ResumeTiming();
    auto& read = database->LoadFromJson("tables/upgrades" + std::to_string(n++), table);
    benchmark::DoNotOptimize(&read);
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ContentReader)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Keeps each benchmark's median CPU time per iteration, to print the ratio once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    const auto reader = medians_.find("BM_ContentReader");
    const auto plain = medians_.find("BM_PlainConversion");
    if (reader == medians_.end() || plain == medians_.end()) return;
    // CPU time, so other work on a shared machine does not tilt the ratio; both are milliseconds per table.
    const double readerNs = reader->second * 1e6 / kRows;
    const double plainNs = plain->second * 1e6 / kRows;
    std::printf("\ncontent reader %.0f ns per row, plain conversion %.0f ns per row: ratio %.2fx (goal: at most 2x)\n",
                readerNs, plainNs, readerNs / plainNs);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace bench

int main(int argc, char** argv) {
  // Repetitions of the two interleave, so a busy moment of the machine tilts both alike; the command line
  // may still say otherwise.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
