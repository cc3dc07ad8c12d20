#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

// A save record that cannot be read from its text: text that is not JSON, or a member of the wrong kind.
// what() reads "[<file>: ]<member path>: <problem>", e.g.
// "GameData.ActiveRunData.currentWave: expected an integer, got string"; for text that is not JSON the path
// is the record's name ("GameData: syntax error ...").
class RecordReadException : public std::runtime_error {
 public:
  RecordReadException(std::string memberPath, std::string problem)
      : std::runtime_error(memberPath + ": " + problem),
        memberPath_(std::move(memberPath)),
        problem_(std::move(problem)) {}
  // The same error, read from `file`.
  RecordReadException(std::filesystem::path file, const RecordReadException& error)
      : std::runtime_error(file.string() + ": " + error.memberPath_ + ": " + error.problem_),
        memberPath_(error.memberPath_),
        problem_(error.problem_),
        file_(std::move(file)) {}

  const std::string& memberPath() const { return memberPath_; }
  const std::string& problem() const { return problem_; }
  // Empty when the text came from no file.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string memberPath_;
  std::string problem_;
  std::filesystem::path file_;
};

}  // namespace game
