#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

// A save record whose JSON has a member of the wrong kind. what() reads "<member path>: <problem>", e.g.
// "GameData.ActiveRunData.currentWave: expected an integer, got a string".
class RecordReadException : public std::runtime_error {
 public:
  RecordReadException(std::string memberPath, const std::string& problem)
      : std::runtime_error(memberPath + ": " + problem), memberPath_(std::move(memberPath)) {}

  const std::string& memberPath() const { return memberPath_; }

 private:
  std::string memberPath_;
};

}  // namespace game
