/*
 * Keeps the event and parameter names that AnalyticsManager sends, as compile-time views of string
 * literals. Events and their parameters are grouped alike, so a Gameplay event takes its keys from
 * the Gameplay parameters. Changing a string changes what the service receives.
 */
#pragma once

#include <string_view>

namespace game {

// Event names sent to the analytics service.
struct AnalyticEvents {
  struct Gameplay {
    static constexpr std::string_view WaveStarted = "wave_start";
    static constexpr std::string_view RunStarted = "run_start";
    static constexpr std::string_view RunFinished = "run_finished";
  };
  struct Tutorial {
    static constexpr std::string_view TutorialStepCleared = "tutorial_step_cleared";
  };
};

// Parameter names of those events.
struct AnalyticEventParameters {
  struct Gameplay {
    static constexpr std::string_view WorldNumber = "world_number";
    static constexpr std::string_view WaveNumber = "wave_number";
    // Sent as a flag, true for a victory.
    static constexpr std::string_view WorldResult = "result";
    static constexpr std::string_view IsContinued = "is_continued";
  };
  struct Tutorial {
    static constexpr std::string_view TutorialId = "tutorial_id";
    static constexpr std::string_view TutorialStepName = "tutorial_step_name";
    // The sent key says number, though the constant says index.
    static constexpr std::string_view TutorialStepIndex = "tutorial_step_number";
  };
};

}  // namespace game
