#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What a path names, symbolic links followed.
enum class FileKind {
  kMissing,
  kFile,
  kDirectory,
  // A device, a pipe, a socket: nothing the game reads or replaces.
  kOther,
};

// Whole-file operations on the data directory's files. Failures throw FileError.
class Files {
 public:
  Files() = delete;

  // Atomic: the text goes to a temporary file in the same directory, which is flushed to disk and then
  // renamed over the target, so the target holds either its old or its new content, never a part. On
  // failure the old file is untouched and no temporary file is left. Missing directories are created.
  static void WriteAllText(const std::filesystem::path& file, std::string_view text);
  // Appends in one write and flushes it to disk. A file whose last line was cut short (a crash during an
  // earlier append) gets a line break first, so the new text starts on a line of its own.
  static void AppendText(const std::filesystem::path& file, std::string_view text);
  // The bytes as they are. A missing file, or a path that is not a regular file, is an error.
  static std::string ReadAllText(const std::filesystem::path& file);
  // True for a regular file only.
  static bool Exists(const std::filesystem::path& file);
  // FileError when it cannot be told (no permission; a part of the path that is not a directory).
  static FileKind KindOf(const std::filesystem::path& path);
  // Removes what a WriteAllText of `file` leaves when its process dies mid-write: regular files in the same
  // directory named after `file` plus ".tmp-" and six letters or digits, and nothing else. Call it once
  // `file` is known to be good, with no other writer of `file` running. Best effort: returns how many went.
  static int RemoveStaleTemporaries(const std::filesystem::path& file);
  // True when a file was removed; a missing file is not an error.
  static bool Delete(const std::filesystem::path& file);
  // Creates the directory when missing and writes a byte to a nameless file in it, so a directory that is
  // read-only, full or not a directory at all is told at once; FileError says why. Leaves nothing behind,
  // even when the process dies during the check.
  static void EnsureWritableDirectory(const std::filesystem::path& directory);
};

}  // namespace engine
