#pragma once

#include <optional>
#include <string>

namespace game {

// What a cleared tutorial step reports (its tutorial fills it in).
struct TutorialActionAnalyticsData {
  std::optional<std::string> stepName;
  int stepIndex = 0;
};

}  // namespace game
