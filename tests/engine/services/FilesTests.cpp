/*
 * Runs Files against real temporary directories, with the weight on what remains on disk when an
 * operation fails. WriteAllText writes a temporary beside the target and renames it into place, so
 * the tests count directory entries to show that no temporary is left. Failures come from real
 * conditions: a file size limit, a directory where a file should go, a file where a directory
 * should go, and a pipe. Several tests compare the whole FileError text, which starts with the
 * path and may end with the system's own message.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts direct entries without descending, so a directory with contents counts as one. The
// iterator throws if the directory does not exist.
int EntriesIn(const fs::path& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
  return count;
}

// Caps the size of files this process may write, so a write fails part way (as a full disk would).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default;
  // once ignored, the write returns an error instead. Lowering just the soft limit lets the
  // destructor raise it again without privileges. The limit holds for the whole process, so keep
  // the scope small.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the steps in reverse, so the low limit is gone before the old signal handler returns.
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
  // The explicit length keeps what follows the nul: 6 characters, the nul and 8 more make 15.
  // Built from the literal alone, the string would end at "second".
  Files::WriteAllText(file, std::string("second\0with nul", 15));
  EXPECT_EQ(Files::ReadAllText(file), std::string("second\0with nul", 15));
  EXPECT_EQ(EntriesIn(file.parent_path()), 1);  // no temporary file left behind
}

TEST(FilesTest, AFailedWriteLeavesTheOldFileIntactAndReportsTheError) {
  testing::TempDirectory dir;
  const fs::path file = dir / "save.json";
  Files::WriteAllText(file, "old content");
  // 64 KiB cannot fit under the 1024-byte limit set below, so the write is bound to fail before it
  // is complete.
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
  // A file cannot be renamed over a directory, so the temporary gets written and the failure comes
  // at the last step. The single entry counted below is the target itself.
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
  // Deleting a missing file is reported as false, whereas reading one throws.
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
  // Stands for an append that was cut off before its newline. The next AppendText finds no newline
  // at the end and adds one first, so the damaged "tw" stays on its own line and "three" is not
  // joined to it.
  Files::WriteAllText(file, "one\ntw");
  Files::AppendText(file, "three\n");
  EXPECT_EQ(Files::ReadAllText(file), "one\ntw\nthree\n");
}

TEST(FilesTest, KindsOfPathsAndReadingOnlyRegularFiles) {
  testing::TempDirectory dir;
  const fs::path file = dir / "file";
  Files::WriteAllText(file, "x");
  fs::create_directories(dir / "directory");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(Files::KindOf(dir / "missing"), FileKind::kMissing);
  EXPECT_EQ(Files::KindOf(file), FileKind::kFile);
  EXPECT_EQ(Files::KindOf(dir / "directory"), FileKind::kDirectory);
  EXPECT_EQ(Files::KindOf(dir / "pipe"), FileKind::kOther);
  // A missing entry is an ordinary answer, but a path that runs through a plain file is an error
  // and not kMissing.
  try {
    Files::KindOf(file / "inside");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.what(), (file / "inside").string() + ": cannot examine: Not a directory");
  }
  // An ordinary open of a pipe for reading waits for a writer, so without the check for a regular
  // file this loop could hang instead of failing.
  for (const char* name : {"directory", "pipe"}) {
    try {
      Files::ReadAllText(dir / name);
      FAIL() << "read " << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), (dir / name).string() + ": not a regular file");
    }
  }
}

TEST(FilesTest, AWritableDirectoryIsMadeWhenMissingAndTheCheckLeavesNothingInIt) {
  testing::TempDirectory dir;
  const fs::path data = dir / "data/redoubt";
  Files::EnsureWritableDirectory(data);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_EQ(EntriesIn(data), 0);
  // The second call meets a directory that already exists, and has to succeed without leaving its
  // trial file behind.
  Files::EnsureWritableDirectory(data);
  EXPECT_EQ(EntriesIn(data), 0);
}

TEST(FilesTest, ADirectoryThatCannotBeWrittenIsAnErrorNamingIt) {
  testing::TempDirectory dir;
  const fs::path file = dir / "file";
  Files::WriteAllText(file, "x");
  for (const fs::path& data : {file, file / "under"}) {
    try {
      Files::EnsureWritableDirectory(data);
      ADD_FAILURE() << "no error for " << data;
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), data.string() + ": cannot create directory: Not a directory");
    }
  }
  EXPECT_EQ(Files::ReadAllText(file), "x");
  {
    // As full as a disk can be.
    FileSizeLimit full(0);
    // An empty file can still be created under a limit of zero, so this error shows that the check
    // also writes data.
    try {
      Files::EnsureWritableDirectory(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), dir.path().string() + ": write failed: File too large");
    }
  }
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(FilesTest, AWriteKilledBeforeItsRenameLeavesATemporaryThatOnlyItsOwnCleanUpRemoves) {
  testing::TempDirectory dir;
  const fs::path file = dir / "save.json";
  // What a killed WriteAllText leaves, next to look-alikes of other files.
  Files::WriteAllText(dir / "save.json.tmp-Ab12Cd", "half");
  fs::rename(dir / "save.json.tmp-Ab12Cd", dir / "save.json.tmp-Ab12Cd");
  // Each name misses the pattern, save.json.tmp- plus six characters, in one way: another file's
  // name, five characters, something after it, something before it.
  for (const char* name :
       {"other.json.tmp-Ab12Cd", "save.json.tmp-Ab12C", "save.json.tmp-Ab12Cd.bak", "xsave.json.tmp-Ab12Cd"}) {
    Files::WriteAllText(dir / name, "keep");
  }
  // The link's name fits the pattern in full, so its survival shows that the kind of entry counts
  // as well as the name.
  fs::create_symlink(dir / "other.json.tmp-Ab12Cd", dir / "save.json.tmp-link00");
  EXPECT_EQ(Files::RemoveStaleTemporaries(file), 1);
  EXPECT_FALSE(fs::exists(dir / "save.json.tmp-Ab12Cd"));
  // Four look-alikes and the link.
  EXPECT_EQ(EntriesIn(dir.path()), 5);
  EXPECT_EQ(Files::ReadAllText(dir / "other.json.tmp-Ab12Cd"), "keep");
  // A missing directory means there is nothing to remove and is not an error.
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "missing-directory/save.json"), 0);
}

}  // namespace
}  // namespace engine
