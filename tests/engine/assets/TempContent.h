#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace engine::test {

// A content root of its own for one test, removed afterwards. Tests run in parallel processes, so the
// directory is named after the test and the process.
class TempContent {
 public:
  explicit TempContent(std::string_view suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test") +
                       std::string(suffix);
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("redoubt-content-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempContent() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // `path` like "stats/player" (".json" is added).
  void Write(std::string_view path, std::string_view json) const {
    const auto file = root_ / (std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace engine::test
