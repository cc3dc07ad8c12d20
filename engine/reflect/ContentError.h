#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be loaded: unknown field, wrong type, dangling reference, bad JSON, missing
// file. what() reads "<file>: <field path>: <problem>", e.g.
// "stats/player.json: levels[2].value: expected a number, got a string".
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string fieldPath, std::string problem)
      : std::runtime_error(Compose(file, fieldPath, problem)),
        file_(std::move(file)),
        fieldPath_(std::move(fieldPath)),
        problem_(std::move(problem)) {}

  const std::string& file() const { return file_; }
  const std::string& fieldPath() const { return fieldPath_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string Compose(const std::string& file, const std::string& fieldPath, const std::string& problem) {
    std::string text = file.empty() ? std::string("<content>") : file;
    if (!fieldPath.empty()) text += ": " + fieldPath;
    return text + ": " + problem;
  }

  std::string file_;
  std::string fieldPath_;
  std::string problem_;
};

}  // namespace engine
