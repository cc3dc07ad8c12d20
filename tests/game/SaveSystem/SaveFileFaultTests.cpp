#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/services/FileError.h"
#include "game/SaveSystem/Base64.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/InvalidDataException.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"
#include "tests/support/KillDuringWrites.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using save_test::ReadFile;
using save_test::WriteFile;

// The device form of `json`, worked out with the default key.
std::string Device(const std::string& json) {
  const std::vector<std::uint8_t> bytes(json.begin(), json.end());
  return Base64::Encode(FileDataService::SimpleEncrypt(bytes, SaveSystemSettings::kDefaultObfuscationKey));
}

std::string Nested(int depth) { return "{\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; }

enum class Error { kInvalidData, kRecord };

struct BadSave {
  const char* name;
  bool inEditor;
  std::string file;
  Error error;
  // "{file}" stands for the save file's path.
  std::string message;
  std::vector<std::string> loggedErrors;
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.name; }

const std::string kCorrupted = "Save data is corrupted and cannot be loaded";
const std::string kAppearsCorrupted = "Save data appears to be corrupted";

class BadSaveFile : public ::testing::TestWithParam<BadSave> {
 protected:
  save_test::TempDataDirectory directory;
  JSonSerializer serializer;
  SaveSystemSettings settings;
};

TEST_P(BadSaveFile, IsTheReadersOwnErrorAndLeavesTheFileAsItWas) {
  const BadSave& c = GetParam();
  const std::filesystem::path path = directory.data() / "PlayerData.save";
  WriteFile(path, c.file);
  std::string message = c.message;
  if (const auto at = message.find("{file}"); at != std::string::npos) message.replace(at, 6, path.string());

  FileDataService service(serializer, directory.data(), settings, c.inEditor);
  LogCapture capture;
  try {
    service.Load("PlayerData");
    ADD_FAILURE() << "loaded";
  } catch (const RecordReadException& e) {
    EXPECT_EQ(c.error, Error::kRecord);
    EXPECT_EQ(e.what(), message);
    EXPECT_EQ(e.file(), path);
  } catch (const InvalidDataException& e) {
    EXPECT_EQ(c.error, Error::kInvalidData);
    EXPECT_EQ(e.what(), message);
    EXPECT_EQ(e.file(), path);
  }
  EXPECT_EQ(capture.Messages(LogLevel::Error), c.loggedErrors);
  EXPECT_EQ(ReadFile(path), c.file);
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaveFile,
    ::testing::Values(
        // On a device.
        BadSave{"DeviceNotBase64",
                false,
                R"({"Name": "PlayerData"})",
                Error::kInvalidData,
                kCorrupted,
                {"Failed to decrypt save data: Not Base64 text: character 0x7B at position 0", kAppearsCorrupted}},
        BadSave{"DeviceCutShort",
                false,
                Device("{}").substr(0, 3),
                Error::kInvalidData,
                kCorrupted,
                {"Failed to decrypt save data: Not Base64 text: length 3 is not a multiple of 4", kAppearsCorrupted}},
        BadSave{"DeviceEmpty",
                false,
                "",
                Error::kRecord,
                "{file}: GameData: parse error at line 1, column 1: syntax error while parsing value - unexpected end "
                "of input; expected '[', '{', or a literal",
                {}},
        BadSave{"DeviceNotJson",
                false,
                Device("not json at all"),
                Error::kRecord,
                "{file}: GameData: parse error at line 1, column 2: syntax error while parsing value - invalid "
                "literal; last read: 'no'",
                {}},
        BadSave{"DeviceNumberTooLargeForADouble",
                false,
                Device(R"({"Name": 1e400})"),
                Error::kRecord,
                "{file}: GameData: number overflow parsing '1e400'",
                {}},
        BadSave{"DeviceTooDeep",
                false,
                Device(Nested(300)),
                Error::kRecord,
                "{file}: GameData: line 1, column 265: nested deeper than 256 levels",
                {}},
        BadSave{"DeviceWrongKind",
                false,
                Device(R"({"ActiveRunData": {"currentWave": "3"}})"),
                Error::kRecord,
                "{file}: GameData.ActiveRunData.currentWave: expected an integer, got string",
                {}},
        BadSave{"DeviceIntegerPastTheRange",
                false,
                Device(R"({"ActiveRunData": {"currentWave": 18446744073709551616}})"),
                Error::kRecord,
                "{file}: GameData.ActiveRunData.currentWave: expected an integer, got number",
                {}},
        BadSave{"DeviceNotAnObject",
                false,
                Device("[]"),
                Error::kRecord,
                "{file}: GameData: expected an object, got array",
                {}},
        BadSave{"DeviceNegativeWalletAmount",
                false,
                Device(R"({"ActiveRunData": {"StorageStats": [{"items": {"wood": -1}}]}})"),
                Error::kRecord,
                "{file}: GameData.ActiveRunData.StorageStats[0]: Wallet: saved amount -1 of \"wood\" is negative",
                {}},
        // Inside the editor: plain JSON keeps its own errors, never retried as Base64.
        BadSave{"EditorWrongKind",
                true,
                R"({"ActiveRunData": {"currentWave": "3"}})",
                Error::kRecord,
                "{file}: GameData.ActiveRunData.currentWave: expected an integer, got string",
                {}},
        BadSave{"EditorWrongKindAfterSpace",
                true,
                "\n  {\"tutorials\": [{\"isCompleted\": 1}]}",
                Error::kRecord,
                "{file}: GameData.tutorials[0].isCompleted: expected true or false, got number",
                {}},
        BadSave{"EditorCutShort",
                true,
                "{\"Name\": ",
                Error::kRecord,
                "{file}: GameData: parse error at line 1, column 10: syntax error while parsing value - unexpected "
                "end of input; expected '[', '{', or a literal",
                {}},
        BadSave{"EditorNumberTooLargeForADouble",
                true,
                R"({"Name": 1e400})",
                Error::kRecord,
                "{file}: GameData: number overflow parsing '1e400'",
                {}},
        BadSave{"EditorTooDeep",
                true,
                Nested(100000),
                Error::kRecord,
                "{file}: GameData: line 1, column 265: nested deeper than 256 levels",
                {}},
        BadSave{"EditorIllFormedUtf8",
                true,
                "{\"Name\": \"\xFF\"}",
                Error::kRecord,
                "{file}: GameData: parse error at line 1, column 11: syntax error while parsing value - invalid "
                "string: ill-formed UTF-8 byte; last read: '\"\xFF'",
                {}},
        // Not a record in either form: read as a device file, with the device's messages.
        BadSave{"EditorNeitherForm",
                true,
                "[1]",
                Error::kInvalidData,
                kCorrupted,
                {"Failed to decrypt save data: Not Base64 text: character 0x5B at position 0", kAppearsCorrupted}}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

class SavePlaceTest : public ::testing::Test {
 protected:
  std::filesystem::path SavePath() const { return directory.data() / "PlayerData.save"; }
  FileDataService Service(const std::filesystem::path& dataPath) {
    return FileDataService(serializer, dataPath, settings);
  }

  save_test::TempDataDirectory directory;
  JSonSerializer serializer;
  SaveSystemSettings settings;
};

TEST_F(SavePlaceTest, ASavePathThatIsNotARegularFileIsAnErrorForLoadAndSave) {
  std::filesystem::create_directories(SavePath() / "inside");
  FileDataService service = Service(directory.data());
  for (int round = 0; round < 2; ++round) {
    try {
      round == 0 ? (void)service.Load("PlayerData") : service.Save(*save_test::PopulatedGameData());
      ADD_FAILURE() << "no error";
    } catch (const engine::FileError& e) {
      EXPECT_EQ(e.what(), SavePath().string() + ": not a regular file");
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() / "inside"));
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});

  // A pipe is refused without being opened (which would wait for a writer).
  std::filesystem::remove_all(SavePath());
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  EXPECT_THROW(service.Load("PlayerData"), engine::FileError);
  EXPECT_TRUE(std::filesystem::is_fifo(SavePath()));
}

TEST_F(SavePlaceTest, ADataDirectoryThatIsAPlainFileIsAnErrorAndStaysAsItWas) {
  const std::filesystem::path dataPath = directory.sandbox() / "not-a-directory";
  WriteFile(dataPath, "plain");
  FileDataService service = Service(dataPath);
  const std::string message = dataPath.string() + ": the data directory is not a directory";
  try {
    service.Load("PlayerData");
    ADD_FAILURE() << "loaded";
  } catch (const engine::FileError& e) {
    EXPECT_EQ(e.what(), message);
  }
  try {
    service.Save(*save_test::PopulatedGameData());
    ADD_FAILURE() << "saved";
  } catch (const engine::FileError& e) {
    EXPECT_EQ(e.what(), message);
  }
  EXPECT_EQ(ReadFile(dataPath), "plain");
}

TEST_F(SavePlaceTest, StaleTemporariesOfThisSaveGoOnceItIsKnownGoodAndNothingElseDoes) {
  FileDataService service = Service(directory.data());
  const std::vector<std::string> stale = {"PlayerData.save.tmp-a1B2c3", "PlayerData.save.tmp-ZZZZZZ"};
  const std::vector<std::string> kept = {
      "Other.save.tmp-a1B2c3",        // another save's
      "PlayerData.save.tmp-a1B2c",    // not the pattern
      "PlayerData.save.tmp-a1B2c3d",  // not the pattern
      "PlayerData.save.tmp-a1B2_3",   // not the pattern
      "PlayerData.save.tmp-dir123",   // a directory
  };
  const auto plant = [&] {
    for (const std::string& name : stale) WriteFile(directory.data() / name, "cut sh");
    for (const std::string& name : kept) {
      if (name.ends_with("dir123")) {
        std::filesystem::create_directories(directory.data() / name);
      } else {
        WriteFile(directory.data() / name, "keep");
      }
    }
  };
  std::vector<std::string> afterwards = kept;
  afterwards.push_back("PlayerData.save");
  std::sort(afterwards.begin(), afterwards.end());

  // Without a good file they stay: they may be all that is left of the save.
  plant();
  WriteFile(SavePath(), "not a save");
  EXPECT_ANY_THROW(service.Load("PlayerData"));
  EXPECT_EQ(directory.DataFiles().size(), afterwards.size() + stale.size());

  service.Save(*save_test::PopulatedGameData());
  EXPECT_EQ(directory.DataFiles(), afterwards);

  plant();
  service.Load("PlayerData");
  EXPECT_EQ(directory.DataFiles(), afterwards);
  EXPECT_EQ(ReadFile(directory.data() / "Other.save.tmp-a1B2c3"), "keep");
}

// A child saves in a loop, alternating two records, and is killed at seeded random moments inside a save;
// the file must always hold one whole record, and what a kill leaves beside it is gone after the next load
// or save.
TEST_F(SavePlaceTest, AKilledSaveLeavesTheOldOrTheNewRecordAndNoTemporaryAfterTheNextOne) {
  FileDataService service = Service(directory.data());
  const std::shared_ptr<GameData> oldRecord = save_test::PopulatedGameData();
  GameData newRecord = *oldRecord;
  for (int i = 0; i < 3000; ++i) newRecord.clearedLevelIds.push_back("level-" + std::to_string(i));
  const std::string oldText = serializer.Serialize(*oldRecord);
  const std::string newText = serializer.Serialize(newRecord);

  constexpr int kKills = 200;
  int leftTemporaries = 0;
  int sawNew = 0;
  const auto saveTime = engine::testing::KillDuringWrites(
      kKills, 4242, [&](bool useNew) { service.Save(useNew ? newRecord : *oldRecord); },
      [&](int kill) {
        // Read by hand, so nothing is cleaned up yet.
        const std::string held =
            serializer.Serialize(serializer.Deserialize<GameData>(service.DecryptData(ReadFile(SavePath()))));
        ASSERT_TRUE(held == oldText || held == newText) << "kill " << kill;
        sawNew += held == newText ? 1 : 0;
        leftTemporaries += directory.DataFiles().size() > 1 ? 1 : 0;

        if (kill % 2 == 0) {
          service.Load("PlayerData");
        } else {
          service.Save(*oldRecord);
        }
        ASSERT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"}) << "kill " << kill;
      });
  // The kills did land inside writes, and both records were seen.
  EXPECT_GT(leftTemporaries, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_LT(sawNew, kKills);
  std::cout << kKills << " kills, " << leftTemporaries << " left a temporary file, one save takes " << saveTime.count()
            << " us\n";
}

}  // namespace
}  // namespace game
