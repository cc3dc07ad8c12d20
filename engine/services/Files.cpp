/*
 * Reads, writes, checks and removes files through POSIX calls, turning most failures into
 * FileError with the errno text. Writers first create the parent directory, then push bytes
 * through WriteFully, flush, and close explicitly so that late errors are seen. WriteAllText and
 * RemoveStaleTemporaries depend on the same temporary name pattern, so the two must change
 * together.
 */
#include "engine/services/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/services/FileError.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Closes on scope exit unless released.
class FileDescriptor {
 public:
  // Accepts a negative descriptor, so callers can wrap the result of an open directly and test
  // get() afterwards.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now and reports the error close gives (which can be a deferred write error).
  int Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the number again, even when close
    // fails; by then it could belong to another open file.
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// write may accept fewer bytes than asked. If it takes 4 of 10, data moves on by 4 and the loop
// goes round with 6 left. An empty text writes nothing.
void WriteFully(int fd, std::string_view text, const std::filesystem::path& path) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // Interrupted by a signal before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      throw FileError(path, "write failed: " + ErrnoText(errno));
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void SyncOrThrow(int fd, const std::filesystem::path& path) {
  if (::fsync(fd) != 0) throw FileError(path, "flush to disk failed: " + ErrnoText(errno));
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  // A bare name such as "save.json" has an empty parent, which can be neither created nor opened;
  // "." names the same place.
  return parent.empty() ? std::filesystem::path(".") : parent;
}

void EnsureDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) throw FileError(directory, "cannot create directory: " + error.message());
}

// Makes a rename durable; a failure here cannot undo the rename, so it is not reported.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file of an atomic write: "<name>.tmp-" and the six characters mkostemp puts for the X's.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::string_view kTemporaryXs = "XXXXXX";

bool IsTemporaryName(std::string_view candidate, std::string_view fileName) {
  // For "a.json" a match has 6 + 5 + 6 = 17 characters, as in "a.json.tmp-Ab12Cd". Checking the
  // length first also keeps the substr offsets below in range.
  if (candidate.size() != fileName.size() + kTemporaryInfix.size() + kTemporaryXs.size()) return false;
  if (!candidate.starts_with(fileName) ||
      candidate.substr(fileName.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
    return false;
  }
  for (const char c : candidate.substr(fileName.size() + kTemporaryInfix.size())) {
    const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace

void Files::WriteAllText(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path directory = DirectoryOf(file);
  EnsureDirectory(directory);

  // Placed beside the target because rename cannot move a file across file systems.
  std::string pattern =
      (directory / (file.filename().string() + std::string(kTemporaryInfix) + std::string(kTemporaryXs))).string();
  // mkostemp overwrites the X's in place, so it needs a writable, null-terminated buffer; the real
  // name is read back from it afterwards.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FileError(file, "cannot create a temporary file: " + ErrnoText(errno));
  const std::filesystem::path temporary(name.data());

  // The order matters: the data is flushed and closed before the rename, so an error at either
  // step stops the target from being replaced. An exception from any step passes through the
  // handler, which removes the temporary file.
  try {
    WriteFully(fd.get(), text, file);
    SyncOrThrow(fd.get(), file);
    if (const int error = fd.Close(); error != 0) throw FileError(file, "close failed: " + ErrnoText(error));
    if (::rename(temporary.c_str(), file.c_str()) != 0) throw FileError(file, "rename failed: " + ErrnoText(errno));
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Done only after a successful rename, since the directory entry is what has to reach the disk.
  SyncDirectory(directory);
}

void Files::AppendText(const std::filesystem::path& file, std::string_view text) {
  EnsureDirectory(DirectoryOf(file));
  // Opened for reading as well because the last byte is examined below; O_APPEND still sends each
  // write to the end of the file.
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw FileError(file, "cannot open for appending: " + ErrnoText(errno));

  std::string chunk;
  struct stat info {};
  // An empty file needs no line break, and there is no last byte to read at offset -1. When the
  // size or the byte cannot be read, the text is appended without a break.
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    char last = '\n';
    // If the file ends in {"a":1 and the text is {} plus a line break, the chunk starts with a
    // line break, so {} stands on its own line.
    if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') chunk.push_back('\n');
  }
  chunk.append(text);
  WriteFully(fd.get(), chunk, file);
  SyncOrThrow(fd.get(), file);
  if (const int error = fd.Close(); error != 0) throw FileError(file, "close failed: " + ErrnoText(error));
}

std::string Files::ReadAllText(const std::filesystem::path& file) {
  // Non-blocking, so a pipe in the file's place cannot hang the open; it is refused below.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw FileError(file, "cannot open for reading: " + ErrnoText(errno));
  struct stat info {};
  // Examines the open descriptor rather than the path, so the file checked is the one read even if
  // the path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) throw FileError(file, "cannot examine: " + ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) throw FileError(file, "not a regular file");
  std::string text;
  char buffer[8192];
  // Reads until end of file instead of relying on the size from fstat, so a file that changes
  // length meanwhile is still read to its end.
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError(file, "read failed: " + ErrnoText(errno));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

bool Files::Exists(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload reports a failed check as false instead of throwing; KindOf is the one
  // that tells the cases apart.
  return std::filesystem::is_regular_file(file, error);
}

FileKind Files::KindOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // stat follows links, so a link whose target is gone also counts as missing.
    if (errno == ENOENT) return FileKind::kMissing;
    throw FileError(path, "cannot examine: " + ErrnoText(errno));
  }
  if (S_ISREG(info.st_mode)) return FileKind::kFile;
  if (S_ISDIR(info.st_mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path directory = DirectoryOf(file);
  const std::string fileName = file.filename().string();
  DIR* listing = ::opendir(directory.c_str());
  // A directory that cannot be listed counts as having nothing to remove, in keeping with best
  // effort.
  if (listing == nullptr) return 0;
  // Names are collected first, so the directory is not changed while it is being listed.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryName(entry->d_name, fileName)) stale.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  int removed = 0;
  for (const std::string& name : stale) {
    const std::filesystem::path candidate = directory / name;
    struct stat info {};
    // Never follows a link, and leaves anything that is not a plain file.
    if (::lstat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Only successful removals are counted; a file that cannot be removed is passed over.
    if (::unlink(candidate.c_str()) == 0) ++removed;
  }
  return removed;
}

void Files::EnsureWritableDirectory(const std::filesystem::path& directory) {
  EnsureDirectory(directory);
  // An unnamed file goes with its descriptor; where there are none, a named one is unlinked at once.
  int raw = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // These errors can mean that unnamed files are not supported here. Others, such as a permission
  // error, skip the fallback and are reported below.
  if (raw < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    std::string pattern = (directory / ".write-check-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    raw = ::mkostemp(name.data(), O_CLOEXEC);
    if (raw >= 0) ::unlink(name.data());
  }
  if (raw < 0) throw FileError(directory, "cannot create a file: " + ErrnoText(errno));
  FileDescriptor fd(raw);
  // Creating a file can succeed on a full disk, so a byte is written too, and Close is checked for
  // an error that write put off.
  WriteFully(fd.get(), "\n", directory);
  if (const int error = fd.Close(); error != 0) throw FileError(directory, "close failed: " + ErrnoText(error));
}

bool Files::Delete(const std::filesystem::path& file) {
  // unlink removes a symbolic link itself, not its target, and fails on a directory, which ends in
  // the FileError below.
  if (::unlink(file.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError(file, "cannot delete: " + ErrnoText(errno));
}

}  // namespace engine
