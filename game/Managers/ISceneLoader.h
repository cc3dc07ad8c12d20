#pragma once

#include <functional>

namespace game {

class GameSceneSO;

// What the menus and the run loop ask of the scene loader, which sits above the UI that it drives.
class ISceneLoader {
 public:
  virtual ~ISceneLoader() = default;

  // The content scene loaded now; null before the first load.
  virtual GameSceneSO* CurrentlyLoadedScene() const = 0;
  virtual void LoadMainMenu(std::function<void()> onLoaded = {}) = 0;
  virtual void LoadGameplayScene(GameSceneSO* gameSceneSo, std::function<void()> onLoaded = {}) = 0;
  virtual void ReloadCurrentGameplayScene(std::function<void()> onLoaded = {}) = 0;
  // Whether a request made now would load a scene (no load under way, not quitting).
  virtual bool CanLoadScene() const = 0;
};

}  // namespace game
