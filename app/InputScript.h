#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {
class GameObject;
class ScriptedInputSource;
class World;
}  // namespace engine

namespace app {

// A timed list of inputs that drives the game without a person, through the same paths a person's input
// takes: presses are a pointer down and up at the button's screen rectangle through the EventSystem. A press
// on a button that is inactive, not interactable, hidden or covered fails the script, naming what covers it.
//
//   {"frameLimit": 3000, "steps": [
//     {"waitFor": {"window": "MainMenuWindow"}},
//     {"press": "Canvas/MainMenuWindow/WorldList/Content/Outpost"},
//     {"drag": {"from": [540, 400], "to": [540, 600], "seconds": 0.3}},  // the stick, in the lower screen
//     {"stick": {"move": [0, 1], "seconds": 2}},
//     {"wait": 1.5},
//     {"waitFor": {"scene": "scenes/world_1"}}]}
//
// An object path starts with the name of a root object of any loaded scene. Errors in the file are
// std::invalid_argument naming the file and the step.
class InputScript {
 public:
  struct Step {
    enum class Kind { Press, Drag, Stick, Wait, WaitForWindow, WaitForScene };
    Kind kind = Kind::Wait;
    std::string target;  // object path, window or scene
    engine::Vector2 from{0.0f, 0.0f};
    engine::Vector2 to{0.0f, 0.0f};
    float seconds = 0.0f;
  };

  static constexpr float kFrameStep = 1.0f / 60.0f;
  static constexpr int kMaxFrameLimit = 100'000'000;
  // The longest step: the frames of the longest frame limit.
  static constexpr float kMaxSeconds = static_cast<float>(kMaxFrameLimit) * kFrameStep;

  // Frames a step of `seconds` (0 to kMaxSeconds) takes at the fixed frame step.
  static int FramesFor(float seconds);

  static InputScript Load(const std::filesystem::path& file);
  static InputScript Parse(std::string_view text, const std::string& source);

  int frameLimit = 3600;
  std::vector<Step> steps;

  struct Result {
    bool completed = false;
    int frames = 0;
    // Why it stopped short: the step that did not finish and what it waited for.
    std::string failure;
  };
  // Runs every step at the fixed frame step; stops at the frame limit, at a step that cannot be done, or when
  // the game asks to quit with a failure status (a start-up that failed, say).
  Result Run(engine::World& world) const;

  // The object at a path of the loaded scenes ("Root/Child/Leaf"), or null.
  static engine::GameObject* FindObject(engine::World& world, const std::string& path);
  // Whether a window whose object has that name is the UI manager's current window and shown.
  static bool IsWindowShown(engine::World& world, const std::string& window);
  // Where a press on the widget at a path aims: the centre of what shows of it (a scroll view's viewport hides
  // the rest of its list). nullopt with `problem` set when there is no object there, it is not a widget, it is
  // inactive or not interactable, nothing of it shows, or something else takes the press there.
  static std::optional<engine::Vector2> PressPoint(engine::World& world, const std::string& path, std::string& problem);
  // The same for a widget found otherwise, named in `problem` by its path.
  static std::optional<engine::Vector2> PressPoint(engine::World& world, const engine::GameObject& target,
                                                   std::string& problem);
  // The path of an object from its scene's root ("Root/Child/Leaf").
  static std::string PathOf(const engine::GameObject& object);
};

}  // namespace app
