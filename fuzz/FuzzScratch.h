#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/TempDirectory.h"

namespace engine::fuzzing {

// The per-process directory a fuzz target writes its inputs to, made once and reused for every input so the
// fuzzer spends its time in the reader, not in the file system. Optionally starts as a copy of `seedTree`
// (content the input may refer to). Removed when the process ends normally; scripts/test points TMPDIR into
// the build directory, so what a crash leaves stays under build*/.
class FuzzScratch {
 public:
  explicit FuzzScratch(const std::filesystem::path& seedTree = {}) {
    if (!seedTree.empty()) {
      std::filesystem::copy(seedTree, directory_.path(), std::filesystem::copy_options::recursive);
    }
  }

  const std::filesystem::path& path() const { return directory_.path(); }

  // Replaces `relativePath` with exactly these bytes.
  void Write(const std::string& relativePath, std::string_view bytes) const {
    const std::filesystem::path file = directory_.path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("fuzz: cannot write " + file.string());
  }

  static std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
  }

 private:
  engine::testing::TempDirectory directory_;
};

}  // namespace engine::fuzzing
