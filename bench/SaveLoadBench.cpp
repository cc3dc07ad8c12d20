/*
 * Times the save codec on a large synthetic record, in each direction, next to a simple
 * hand-written Base64 and XOR pass. Codec prepares the record, its JSON and its encoded text
 * before any timing, and RunBesideBaseline then runs codec and baseline back to back in every
 * iteration and reports medians. The encode baseline starts from finished JSON and the decode
 * baseline stops at it, so the ratio also contains the cost of serializing or parsing. A third
 * benchmark goes through real files and has no baseline.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"

namespace {

using Clock = std::chrono::steady_clock;

game::SerializableGuid GuidOf(int i) {
  // The second word is i itself, so different numbers give different ids; the first wraps modulo
  // 2^32. Callers start each list at its own multiple of 10000, far more than the 1200 entries a
  // list holds, so ids do not repeat across lists.
  return {static_cast<std::uint32_t>(i) * 2654435761u, static_cast<std::uint32_t>(i), 40503u, 0xFFFFFFFFu - i};
}

// A late-game record of about 1.5 MB of save text: every list long, wallets full, every tutorial seen.
std::shared_ptr<game::GameData> MakeLateGameRecord() {
  auto data = std::make_shared<game::GameData>();
  // BM_SaveFileRoundTrip loads the record back under this name, so the two strings must agree.
  data->Name = "PlayerData";
  data->LastSceneAddressablePath = "scenes/world_40";
  data->highestClearedLevelId = "world_39";
  for (int i = 0; i < 200; ++i) {
    data->clearedLevelIds.push_back("world_" + std::to_string(i));
    data->tutorials.emplace_back("tutorial_" + std::to_string(i), i % 3 != 0);
  }
  auto run = std::make_shared<game::ActiveRunData>();
  run->LevelId = "world_40";
  run->currentWave = 37;
  run->StrongholdStats = std::make_shared<game::StrongholdStats>();
  run->StrongholdStats->SetSavedLevel(9);
  run->strongholdData = std::make_shared<game::StrongholdData>();
  run->PlayerStats = std::make_shared<game::PlayerSaveData>(30, 12345);
  // The wallet is filled without being created here, unlike the stats objects above: a new
  // ActiveRunData has to bring its own.
  for (int r = 0; r < 40; ++r) run->ResourceWallet->AddItem("resource_" + std::to_string(r), 1000 + r);
  for (int i = 0; i < 1200; ++i) {
    run->strongholdData->StrongholdSections.emplace_back(GuidOf(i), i % 2 == 0);
    run->PlayedOwnedUnitSaveData.emplace_back(GuidOf(10000 + i), true, i % 7);
    // The flag and the optional name go together, so both forms appear in the text: entry 4 is
    // false with no name, entry 5 is true with "tower_5".
    run->ChoiceTowersData.emplace_back(
        GuidOf(20000 + i), i % 4 != 0, i % 5,
        i % 4 != 0 ? std::optional<std::string>("tower_" + std::to_string(i % 9)) : std::nullopt);
    run->GatheringBuildingStats.emplace_back(GuidOf(30000 + i), true, i % 5);
    run->ResourceGenerationBuildingStats.emplace_back(GuidOf(40000 + i), i % 3 == 0, i % 6);
    run->EntityStats.push_back(std::make_shared<game::CharacterStats>());
  }
  for (int i = 0; i < 600; ++i) {
    auto storage = std::make_shared<game::ResourceWallet>(-1, 500);
    storage->SetId(GuidOf(50000 + i));
    // The remainder keeps to the 40 resource names used in the main wallet: storage 39 receives
    // resource_39, resource_0 and resource_1, with amounts 25, 26 and 27.
    for (int r = 0; r < 3; ++r) storage->AddItem("resource_" + std::to_string((i + r) % 40), 25 + r);
    run->StorageStats.push_back(storage);
  }
  data->ActiveRunData = run;
  return data;
}

// ---- the baseline: plain Base64 of the key-XOR-ed bytes, written the straightforward way ----

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string PlainEncode(std::string_view text, std::string_view key) {
  std::vector<std::uint8_t> keyed(text.size());
  // The key repeats along the text, with k wound back by a compare instead of a division per byte.
  // For any text that is not empty the key needs at least one character.
  for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
    keyed[i] = static_cast<std::uint8_t>(text[i] ^ key[k]);
    if (++k == key.size()) k = 0;
  }
  // Rounds up to four characters per three bytes and fills them with '=' in advance, so the tail
  // below needs no padding step. Four bytes give 8 characters: the loop writes 4, the tail 2, and
  // the last two stay '='.
  std::string out((keyed.size() + 2) / 3 * 4, '=');
  std::size_t o = 0;
  std::size_t i = 0;
  for (; i + 3 <= keyed.size(); i += 3) {
    // Three bytes become one 24-bit number, cut into four 6-bit indexes from the top. The keyed
    // bytes 77, 97, 110 give 19, 22, 5, 46, which is "TWFu".
    const std::uint32_t v = std::uint32_t{keyed[i]} << 16 | std::uint32_t{keyed[i + 1]} << 8 | keyed[i + 2];
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[v >> 12 & 63];
    out[o++] = kAlphabet[v >> 6 & 63];
    out[o++] = kAlphabet[v & 63];
  }
  // One or two bytes are left over: one yields two characters, two yield three, with the missing
  // low bits taken as zero.
  if (i < keyed.size()) {
    const bool two = i + 1 < keyed.size();
    const std::uint32_t v = std::uint32_t{keyed[i]} << 16 | (two ? std::uint32_t{keyed[i + 1]} << 8 : 0);
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[v >> 12 & 63];
    if (two) out[o++] = kAlphabet[v >> 6 & 63];
  }
  return out;
}

std::string PlainDecode(std::string_view base64, std::string_view key) {
  // Inverse of the alphabet. Characters outside it, '=' among them, map to 0, so input is not
  // validated; its length must be a multiple of four, since the loop reads whole groups.
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 64; ++c) table[static_cast<unsigned char>(kAlphabet[c])] = static_cast<std::uint8_t>(c);
  std::size_t size = base64.size() / 4 * 3;
  // Each '=' at the end stands for a byte that was not there: 8 characters ending in "==" give 6 -
  // 2 = 4 bytes.
  if (!base64.empty() && base64.back() == '=') --size;
  if (base64.size() > 1 && base64[base64.size() - 2] == '=') --size;
  std::string out(size, '\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < base64.size(); i += 4) {
    const std::uint32_t v = std::uint32_t{table[static_cast<unsigned char>(base64[i])]} << 18 |
                            std::uint32_t{table[static_cast<unsigned char>(base64[i + 1])]} << 12 |
                            std::uint32_t{table[static_cast<unsigned char>(base64[i + 2])]} << 6 |
                            table[static_cast<unsigned char>(base64[i + 3])];
    // The size checks drop the zero bytes that padding produces in the last group. The cast keeps
    // the low 8 bits of each shifted value.
    if (o < size) out[o++] = static_cast<char>(v >> 16);
    if (o < size) out[o++] = static_cast<char>(v >> 8);
    if (o < size) out[o++] = static_cast<char>(v);
  }
  // XOR undoes itself, provided the key starts again at its first character as it did when
  // encoding.
  for (std::size_t i = 0, k = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(out[i] ^ key[k]);
    if (++k == key.size()) k = 0;
  }
  return out;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3. No samples give 0, which the ratio below guards
// against.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Each iteration times the save codec and then the baseline over the same bytes, so both see the same machine
// state; the reported time is the codec's, the counters give the baseline and their ratio (medians).
template <class Work, class Baseline>
void RunBesideBaseline(benchmark::State& state, std::size_t bytes, Work&& work, Baseline&& baseline) {
  std::vector<double> ours;
  std::vector<double> plain;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    work();
    // One reading ends the codec's span and begins the baseline's, so nothing falls between them.
    const Clock::time_point middle = Clock::now();
    baseline();
    const Clock::time_point end = Clock::now();
    ours.push_back(Seconds(start, middle));
    plain.push_back(Seconds(middle, end));
    // This takes effect through UseManualTime at the registration; without that the library would
    // report the whole loop body, baseline included.
    state.SetIterationTime(ours.back());
  }
  const double oursMedian = Median(ours);
  const double plainMedian = Median(plain);
  state.counters["save_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["median_ms"] = oursMedian * 1e3;
  state.counters["baseline_ms"] = plainMedian * 1e3;
  state.counters["ratio"] = plainMedian > 0.0 ? oursMedian / plainMedian : 0.0;
}

// Members are initialized in the order written and each uses the ones above it: the service needs
// serializer and settings, json needs the record, file needs service and json. Moving one up would
// read an object not yet constructed.
struct Codec {
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService service{serializer, std::filesystem::temp_directory_path(), settings};
  std::shared_ptr<game::GameData> record = MakeLateGameRecord();
  std::string json = serializer.Serialize(*record);
  std::string file = service.EncryptData(json);
};

// Record to file text (serialize, XOR, Base64) against Base64 + XOR of the record's JSON bytes.
void BM_SaveEncode(benchmark::State& state) {
  Codec codec;
  RunBesideBaseline(
      state, codec.json.size(),
      [&] { benchmark::DoNotOptimize(codec.service.EncryptData(codec.serializer.Serialize(*codec.record))); },
      [&] { benchmark::DoNotOptimize(PlainEncode(codec.json, codec.settings.obfuscationKey)); });
}
BENCHMARK(BM_SaveEncode)->UseManualTime()->Unit(benchmark::kMillisecond);

// File text to record (Base64, XOR, UTF-8, parse, read) against Base64 decoding and XOR of the same file.
void BM_SaveDecode(benchmark::State& state) {
  // The size passed on is that of the JSON, not of the longer Base64 text being read, so save_MB
  // means the same as in BM_SaveEncode.
  Codec codec;
  RunBesideBaseline(
      state, codec.json.size(),
      [&] {
        benchmark::DoNotOptimize(codec.serializer.Deserialize<game::GameData>(codec.service.DecryptData(codec.file)));
      },
      [&] { benchmark::DoNotOptimize(PlainDecode(codec.file, codec.settings.obfuscationKey)); });
}
BENCHMARK(BM_SaveDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole file round trip (write atomically, read back), for reference.
void BM_SaveFileRoundTrip(benchmark::State& state) {
  // The process id keeps benchmark processes running side by side out of each other's files.
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("redoubt-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  game::FileDataService service(serializer, directory, settings);
  const auto record = MakeLateGameRecord();
  for (auto _ : state) {
    service.Save(*record);
    benchmark::DoNotOptimize(service.Load("PlayerData"));
  }
  // After the loop, so the deletion is not part of the measured time.
  std::filesystem::remove_all(directory);
}
BENCHMARK(BM_SaveFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
