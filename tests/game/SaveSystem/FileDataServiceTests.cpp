#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/reflect/ContentError.h"
#include "game/SaveSystem/Base64.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/InvalidDataException.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"
#include "tests/support/AssertionFired.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using save_test::Fixture;
using save_test::ReadFile;
using save_test::WriteFile;
using ::test::AssertionFired;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The device format worked out by hand: Base64 of the UTF-8 bytes XOR-ed with the repeating key.
std::string DecodeDeviceText(const std::string& fileText, std::string_view key) {
  std::vector<std::uint8_t> bytes = Base64::Decode(fileText);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
  return Text(bytes);
}

class FailingSerializer : public JSonSerializer {
 public:
  std::string WriteText(const std::function<void(SaveWriter&)>&) const override {
    throw std::runtime_error("cannot encode");
  }
};

class FileDataServiceTest : public ::testing::Test {
 protected:
  std::filesystem::path SavePath() const { return directory.data() / "PlayerData.save"; }
  FileDataService Service(bool runsInEditor = false) {
    return FileDataService(serializer, directory.data(), settings, runsInEditor);
  }

  save_test::TempDataDirectory directory;
  JSonSerializer serializer;
  SaveSystemSettings settings;
};

TEST_F(FileDataServiceTest, DeviceFileIsBase64OfTheKeyedIndentedJsonAndReadsBack) {
  FileDataService service = Service();
  const std::shared_ptr<GameData> data = save_test::PopulatedGameData();
  service.Save(*data);

  const std::string fileText = ReadFile(SavePath());
  EXPECT_EQ(fileText, Fixture("populated_game_data.save"));
  EXPECT_EQ(DecodeDeviceText(fileText, settings.obfuscationKey), Fixture("populated_game_data.json"));
  EXPECT_EQ(fileText.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);

  const std::shared_ptr<GameData> read = service.Load("PlayerData");
  EXPECT_EQ(serializer.Serialize(*read), serializer.Serialize(*data));
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});
}

TEST_F(FileDataServiceTest, XorIsItsOwnInverseAndWrapsAroundTheKey) {
  const std::string key(SaveSystemSettings::kDefaultObfuscationKey);
  const std::vector<std::uint8_t> zeros(40, 0);
  const std::vector<std::uint8_t> keyed = FileDataService::SimpleEncrypt(zeros, key);
  ASSERT_EQ(keyed.size(), zeros.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) EXPECT_EQ(keyed[i], static_cast<std::uint8_t>(key[i % 33])) << i;
  EXPECT_EQ(keyed[33], static_cast<std::uint8_t>(key[0]));

  const std::vector<std::uint8_t> text = Bytes("{\n  \"Name\": \"Spieler \xC3\x96\"\n}");
  EXPECT_EQ(FileDataService::SimpleDecrypt(FileDataService::SimpleEncrypt(text, key), key), text);
  engine::ScopedAssertionHandler throwing(&AssertionFired::Throw);
  EXPECT_THROW(FileDataService::SimpleEncrypt(text, ""), AssertionFired) << "the service never holds an empty key";
}

TEST_F(FileDataServiceTest, MissingFileGivesAFreshRecordOfThatName) {
  const std::shared_ptr<GameData> read = Service().Load("PlayerData");
  EXPECT_EQ(serializer.Serialize(*read), Fixture("new_game_data.json"));
  EXPECT_TRUE(directory.DataFiles().empty());
}

TEST_F(FileDataServiceTest, TextThatIsNotBase64RaisesTheCorruptedDataErrorAfterTwoLoggedErrors) {
  const std::string notBase64 = "{\"Name\": \"PlayerData\"}";
  WriteFile(SavePath(), notBase64);
  std::string decoderMessage;
  try {
    Base64::Decode(notBase64);
  } catch (const std::invalid_argument& e) {
    decoderMessage = e.what();
  }
  ASSERT_FALSE(decoderMessage.empty());

  LogCapture capture;
  try {
    Service().Load("PlayerData");
    ADD_FAILURE() << "no error";
  } catch (const InvalidDataException& e) {
    EXPECT_STREQ(e.what(), "Save data is corrupted and cannot be loaded");
  }
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            (std::vector<std::string>{"Failed to decrypt save data: " + decoderMessage,
                                      "Save data appears to be corrupted"}));
  EXPECT_EQ(ReadFile(SavePath()), notBase64);
}

TEST_F(FileDataServiceTest, Base64WhoseTextIsNotJsonRaisesTheReadersError) {
  WriteFile(SavePath(), Base64::Encode(Bytes("not json at all")));
  LogCapture capture;
  try {
    Service().Load("PlayerData");
    ADD_FAILURE() << "no error";
  } catch (const RecordReadException& e) {
    EXPECT_EQ(e.file(), SavePath());
    EXPECT_EQ(e.memberPath(), "GameData");
    EXPECT_TRUE(e.problem().starts_with("parse error at line 1, column 1: ")) << e.problem();
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(FileDataServiceTest, TheFilesOwnNameNeverMovesTheSave) {
  FileDataService service = Service();
  WriteFile(SavePath(), service.EncryptData(R"({"Name": "../elsewhere", "clearedLevelIds": ["world-1"]})"));

  const std::shared_ptr<GameData> read = service.Load("PlayerData");
  EXPECT_EQ(read->Name, "PlayerData");
  read->clearedLevelIds.push_back("world-2");
  service.Save(*read);

  EXPECT_FALSE(std::filesystem::exists(directory.sandbox() / "elsewhere.save"));
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});
  EXPECT_EQ(service.Load("PlayerData")->clearedLevelIds, (std::vector<std::string>{"world-1", "world-2"}));
  service.Delete("PlayerData");
  EXPECT_TRUE(directory.DataFiles().empty());
}

TEST_F(FileDataServiceTest, NamesThatAreNotPlainFileNamesAreRefused) {
  FileDataService service = Service();
  const std::string names[] = {"../elsewhere", "a/b", "/tmp/x", "a\\b", "C:x", "", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GameData data;
    data.Name = name;
    EXPECT_THROW(service.Save(data), std::invalid_argument);
    EXPECT_THROW(service.Load(name), std::invalid_argument);
    EXPECT_THROW(service.Delete(name), std::invalid_argument);
  }
  EXPECT_THROW(service.Save(GameData{}), std::invalid_argument);
  EXPECT_TRUE(directory.DataFiles().empty());
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(directory.sandbox()), std::filesystem::directory_iterator()),
      1);
}

TEST_F(FileDataServiceTest, AWriteThatFailsMidwayLeavesTheOldFileReadable) {
  FileDataService service = Service();
  const std::shared_ptr<GameData> old = save_test::PopulatedGameData();
  service.Save(*old);
  const std::string oldFile = ReadFile(SavePath());

  GameData bigger = *old;
  for (int i = 0; i < 5000; ++i) bigger.clearedLevelIds.push_back("level-" + std::to_string(i));

  // In a child process the file size limit cuts the write off after 4 KiB, as a full disk would.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 1;
    try {
      service.Save(bigger);
    } catch (const std::exception&) {
      code = 0;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-off write did not report an error";

  EXPECT_EQ(ReadFile(SavePath()), oldFile);
  EXPECT_EQ(serializer.Serialize(*service.Load("PlayerData")), serializer.Serialize(*old));
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});
}

TEST_F(FileDataServiceTest, AnEncodingErrorReachesTheCallerAndKeepsTheOldFile) {
  Service().Save(*save_test::PopulatedGameData());
  const std::string oldFile = ReadFile(SavePath());

  FailingSerializer failing;
  FileDataService service(failing, directory.data(), settings);
  EXPECT_THROW(service.Save(*save_test::PopulatedGameData()), std::runtime_error);
  EXPECT_EQ(ReadFile(SavePath()), oldFile);
  EXPECT_EQ(directory.DataFiles(), std::vector<std::string>{"PlayerData.save"});
}

TEST_F(FileDataServiceTest, AnEmptyKeyIsAContentErrorUpFront) {
  settings.obfuscationKey.clear();
  try {
    Service();
    FAIL() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.fieldPath(), "obfuscationKey");
    EXPECT_EQ(e.problem(), "the save obfuscation key must not be empty");
  }
}

TEST_F(FileDataServiceTest, FilesWrittenWithAnotherKeyDoNotRead) {
  Service().Save(*save_test::PopulatedGameData());
  settings.obfuscationKey = "another-key-of-thirty-three-chars";
  EXPECT_ANY_THROW(Service().Load("PlayerData"));
}

TEST_F(FileDataServiceTest, DeleteOfAMissingFileDoesNothing) {
  EXPECT_NO_THROW(Service().Delete("PlayerData"));
  EXPECT_TRUE(directory.DataFiles().empty());
}

TEST_F(FileDataServiceTest, InTheEditorFilesArePlainJsonAndDeviceFilesReadToo) {
  FileDataService editor = Service(true);
  EXPECT_FALSE(editor.ShouldEncrypt());
  const std::shared_ptr<GameData> data = save_test::PopulatedGameData();
  editor.Save(*data);
  EXPECT_EQ(ReadFile(SavePath()), Fixture("populated_game_data.json"));
  EXPECT_EQ(serializer.Serialize(*editor.Load("PlayerData")), serializer.Serialize(*data));

  WriteFile(SavePath(), Fixture("populated_game_data.save"));
  EXPECT_EQ(serializer.Serialize(*editor.Load("PlayerData")), serializer.Serialize(*data));
}

TEST_F(FileDataServiceTest, ADeviceFileWrittenElsewhereReadsByteForByte) {
  WriteFile(SavePath(), Fixture("new_game_data.save"));
  const std::shared_ptr<GameData> read = Service().Load("PlayerData");
  EXPECT_EQ(serializer.Serialize(*read), Fixture("new_game_data.json"));
  Service().Save(*read);
  EXPECT_EQ(ReadFile(SavePath()), Fixture("new_game_data.save"));
}

}  // namespace
}  // namespace game
