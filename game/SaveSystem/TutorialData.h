#pragma once

#include <optional>
#include <string>
#include <utility>

namespace game {

// The saved completion of one tutorial, keyed by the value of its tutorial id.
class TutorialData {
 public:
  std::optional<std::string> tutorialId;
  bool isCompleted = false;

  TutorialData() = default;
  TutorialData(std::string tutorialId, bool isCompleted)
      : tutorialId(std::move(tutorialId)), isCompleted(isCompleted) {}

  template <class V>
  void Reflect(V& v) {
    v("tutorialId", tutorialId);
    v("isCompleted", isCompleted);
  }
};

}  // namespace game
