#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "engine/scenes/SceneOperation.h"
#include "game/Generic/Manager.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"

namespace engine {
class LifetimeScope;
class SceneManager;
}  // namespace engine

namespace game {

class ApplicationStateManager;
class SceneRegistry;
class SoundManager;
class UIManager;

// Keeps exactly one content scene (the main menu or one world) above the persistent scene: unloads the
// current one, loads the next with its scopes under the application scope, plays its music and opens its
// window. A request while a load is under way, or while quitting, is dropped and changes nothing.
class SceneLoader : public Manager, public ISceneLoader, public ICurrentSceneIdSource {
 public:
  engine::AssetRef<GameSceneSO> mainMenuScene;

  GameSceneSO* CurrentlyLoadedScene() const override { return _currentlyLoadedScene; }
  SceneRegistry* GetSceneRegistry() const { return sceneRegistry; }
  std::optional<std::string> CurrentSceneID() const override;
  bool IsLoading() const { return _isLoading; }
  bool CanLoadScene() const override;

  void Inject(engine::Resolver& resolver) override;
  void LoadMainMenu(std::function<void()> onLoaded = {}) override;
  void LoadGameplayScene(GameSceneSO* gameSceneSo, std::function<void()> onLoaded = {}) override;
  void ReloadCurrentGameplayScene(std::function<void()> onLoaded = {}) override;
  // LoadMainMenu without a completion action, for buttons.
  void ReturnToMainMenu() { LoadMainMenu(); }

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("mainMenuScene", mainMenuScene);
    v.Method("ReturnToMainMenu", &SceneLoader::ReturnToMainMenu);
  }

 protected:
  void OnDestroy() override;

 private:
  // False, with a warning, when the request is dropped.
  bool AcceptRequest(const GameSceneSO* scene);
  void LoadScene(GameSceneSO* scene);
  engine::Routine LoadingRoutine();
  void OnLoaded(const engine::SceneOperation& operation);

  engine::SceneOperation _loadingOperationHandle;
  GameSceneSO* _currentlyLoadedScene = nullptr;
  GameSceneSO* _sceneToLoad = nullptr;
  bool _isCleaningUp = false;
  bool _isLoading = false;
  std::function<void()> onFinishedLoading;
  SoundManager* soundManager = nullptr;
  SceneRegistry* sceneRegistry = nullptr;
  UIManager* uiManager = nullptr;
  ApplicationStateManager* applicationStateManager = nullptr;
  engine::SceneManager* scenes = nullptr;
  engine::LifetimeScope* parent = nullptr;
};

}  // namespace game
