#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/PlayerView/LevelView.h"

namespace engine {
class World;
}

namespace game {

// What a player can see of the game, read and never changed: which window is shown, what the main menu's
// saved-run offer, the tower choice and the result window show, and the level being played (LevelView).
// Whatever plays the game without a person reads it through this view alone and acts only through input, so
// the game's internals can change under it. Cheap to make; every question reads the world as it is now.
class PlayerView {
 public:
  enum class Result { Victory, Defeat };

  // The saved run the main menu offers to continue.
  struct RunOffer {
    // The saved run's level, when the save names one.
    std::optional<std::string> levelId;
  };

  // A card of the tower choice: the title it shows and the widget to press.
  struct TowerCard {
    std::string title;
    engine::Ref<const engine::GameObject> widget;
  };

  // A world of the main menu's list: its name, the scene id its saved run is known by, whether its lock and
  // completed mark show, and the widget to press.
  struct WorldEntry {
    std::string title;
    std::string sceneId;
    bool unlocked = false;
    bool completed = false;
    engine::Ref<const engine::GameObject> widget;
  };

  explicit PlayerView(const engine::World& world) : world(&world) {}

  // The object name of the current window while it is shown; "" when none is.
  std::string CurrentWindow() const;
  bool IsWindowShown(std::string_view window) const;
  // While the offer is open.
  std::optional<RunOffer> OfferedRun() const;
  // While the result window is the window shown.
  std::optional<Result> ShownResult() const;
  // The cards of the tower choice while it is shown, top to bottom.
  std::vector<TowerCard> TowerCards() const;
  // The main menu's worlds in list order, locks and marks as the list last showed them; empty without a menu.
  std::vector<WorldEntry> Worlds() const;
  // The loaded level, whether or not its run has ended; none outside a level.
  std::optional<LevelView> Level() const;

 private:
  const engine::World* world;
};

}  // namespace game
