#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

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
  // The bytes as they are. A missing file is an error.
  static std::string ReadAllText(const std::filesystem::path& file);
  static bool Exists(const std::filesystem::path& file);
  // True when a file was removed; a missing file is not an error.
  static bool Delete(const std::filesystem::path& file);
};

}  // namespace engine
