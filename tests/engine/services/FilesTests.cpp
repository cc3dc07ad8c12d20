#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int EntriesIn(const fs::path& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
  return count;
}

// Caps the size of files this process may write, so a write fails part way (as a full disk would).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_;
};

TEST(FilesTest, WriteCreatesDirectoriesAndReplacesContent) {
  testing::TempDirectory dir;
  const fs::path file = dir / "nested/deeper/settings.json";
  Files::WriteAllText(file, "first");
  EXPECT_EQ(Files::ReadAllText(file), "first");
  Files::WriteAllText(file, std::string("second\0with nul", 15));
  EXPECT_EQ(Files::ReadAllText(file), std::string("second\0with nul", 15));
  EXPECT_EQ(EntriesIn(file.parent_path()), 1);  // no temporary file left behind
}

TEST(FilesTest, AFailedWriteLeavesTheOldFileIntactAndReportsTheError) {
  testing::TempDirectory dir;
  const fs::path file = dir / "save.json";
  Files::WriteAllText(file, "old content");
  const std::string big(64 * 1024, 'x');
  {
    FileSizeLimit limit(1024);
    try {
      Files::WriteAllText(file, big);
      FAIL() << "the write should have failed";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), file);
      EXPECT_NE(std::string(e.what()).find("write failed"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Files::ReadAllText(file), "old content");
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(FilesTest, AFailedRenameRemovesTheTemporaryFile) {
  testing::TempDirectory dir;
  const fs::path target = dir / "occupied";
  fs::create_directories(target / "inside");
  EXPECT_THROW(Files::WriteAllText(target, "text"), FileError);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(FilesTest, ReadExistsAndDelete) {
  testing::TempDirectory dir;
  const fs::path file = dir / "a.txt";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_THROW(Files::ReadAllText(file), FileError);
  EXPECT_FALSE(Files::Delete(file));
  Files::WriteAllText(file, "");
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Files::ReadAllText(file), "");
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_FALSE(Files::Exists(dir.path()));  // a directory is not a file
}

TEST(FilesTest, AppendStartsANewLineAfterACutOffOne) {
  testing::TempDirectory dir;
  const fs::path file = dir / "log.jsonl";
  Files::AppendText(file, "one\n");
  Files::AppendText(file, "two\n");
  EXPECT_EQ(Files::ReadAllText(file), "one\ntwo\n");
  Files::WriteAllText(file, "one\ntw");
  Files::AppendText(file, "three\n");
  EXPECT_EQ(Files::ReadAllText(file), "one\ntw\nthree\n");
}

}  // namespace
}  // namespace engine
