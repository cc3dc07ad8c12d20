#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/FileError.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Closes on scope exit unless released.
class FileDescriptor {
 public:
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
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

void WriteFully(int fd, std::string_view text, const std::filesystem::path& path) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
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

}  // namespace

void Files::WriteAllText(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path directory = DirectoryOf(file);
  EnsureDirectory(directory);

  std::string pattern = (directory / (file.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FileError(file, "cannot create a temporary file: " + ErrnoText(errno));
  const std::filesystem::path temporary(name.data());

  try {
    WriteFully(fd.get(), text, file);
    SyncOrThrow(fd.get(), file);
    if (const int error = fd.Close(); error != 0) throw FileError(file, "close failed: " + ErrnoText(error));
    if (::rename(temporary.c_str(), file.c_str()) != 0) throw FileError(file, "rename failed: " + ErrnoText(errno));
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncDirectory(directory);
}

void Files::AppendText(const std::filesystem::path& file, std::string_view text) {
  EnsureDirectory(DirectoryOf(file));
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw FileError(file, "cannot open for appending: " + ErrnoText(errno));

  std::string chunk;
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    char last = '\n';
    if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') chunk.push_back('\n');
  }
  chunk.append(text);
  WriteFully(fd.get(), chunk, file);
  SyncOrThrow(fd.get(), file);
  if (const int error = fd.Close(); error != 0) throw FileError(file, "close failed: " + ErrnoText(error));
}

std::string Files::ReadAllText(const std::filesystem::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw FileError(file, "cannot open for reading: " + ErrnoText(errno));
  std::string text;
  char buffer[8192];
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
  return std::filesystem::is_regular_file(file, error);
}

bool Files::Delete(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError(file, "cannot delete: " + ErrnoText(errno));
}

}  // namespace engine
