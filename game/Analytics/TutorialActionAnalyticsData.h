#pragma once

#include <optional>
#include <string>
#include <utility>

namespace game {

// What a cleared tutorial step reports (its tutorial fills it in).
struct TutorialActionAnalyticsData {
  std::optional<std::string> stepName;
  int stepIndex = 0;

  const std::optional<std::string>& StepName() const { return stepName; }
  int Index() const { return stepIndex; }
  void SetStepName(std::string name) { stepName = std::move(name); }
  void SetStepIndex(int index) { stepIndex = index; }

  template <class V>
  void Reflect(V& v) {
    v("stepName", stepName);
    v("stepIndex", stepIndex);
  }
};

}  // namespace game
