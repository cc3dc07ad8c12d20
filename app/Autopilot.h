#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

struct AutopilotOptions {
  int frameLimit = 60 * 60 * 30;  // frames at 1/60 s; reaching it is a timeout
  // Idle: one short step to start the first wave, then stands still.
  enum class Play { Defend, Idle } play = Play::Defend;
  std::function<void(const std::string&)> report;  // every line it writes; without one they go to the log
  // Runs one frame of 1/60 s (a window steps, draws and listens); without one the world steps headless.
  std::function<void()> stepFrame;
};

struct AutopilotResult {
  enum class Outcome { Victory, Defeat, Timeout, Error } outcome = Outcome::Error;
  long long frames = 0;
  std::string failure;  // why, for Timeout/Error
};

// A player without a person: from whatever state the game is in, it waits for the main menu, presses world 1,
// plays the level to its end, presses the result window's way back and waits for the menu again. It only
// reads what a player sees (game::PlayerView) and answers with "Move" values and pointer presses, like a
// person would: it steers along navigation paths, fights the enemy nearest the gate, holds a point in front
// of the gate and walks over the loot between waves, then walks into the zones of its shopping list
// (ShoppingList, under the content root) that it can pay for, choosing towers on their cards, and while no
// enemy is about stands by the resource nodes that pay what the next item lacks. Each wave's
// start and end and the result are written as one line each, with what it bought since the line before.
class Autopilot {
 public:
  Autopilot(engine::World& world, AutopilotOptions options);
  // Plays once, stepping the world at 1/60 s; may be called again for another game.
  AutopilotResult Run();
  // Plays the worlds of the main menu's list in turn, as Run plays world 1, from the first one not shown
  // completed (from world 1 when the game opens in a level) to the last, each with its own shopping list
  // ("autopilot/world_<n>.json"). A line names each world before its waves and one gives its outcome after
  // them; it stops at the first world not won. The result line is the whole tour's.
  AutopilotResult RunWorlds();

  static constexpr const char* kWorldButton = "Canvas/MainMenuWindow/WorldList/Content/Outpost";
  static constexpr const char* kResultButton = "Canvas/GameResultWindow/MainMenuButton";
  static constexpr const char* kContinueButton = "Canvas/ContinueRunOverlay/Continue";
  static constexpr const char* kAbandonButton = "Canvas/ContinueRunOverlay/Abandon";
  static constexpr const char* kCloseChoiceButton = "Canvas/GameplayWindow/TowerSelection/Close";
  static constexpr const char* kWorldId = "World1";

 private:
  engine::World& world_;
  AutopilotOptions options_;
};

// "victory", "defeat", "timeout" or "error".
const char* OutcomeName(AutopilotResult::Outcome outcome);

}  // namespace app
