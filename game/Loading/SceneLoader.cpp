/*
 * Turns a request for a menu or world into one additive scene swap. A public load method first
 * asks AcceptRequest, then prepares the UI, stores its completion action in onFinishedLoading and
 * calls LoadScene, which starts LoadingRoutine. The routine unloads the current scene and loads
 * the next, and OnLoaded finishes the swap when the load reports completion. The _isLoading flag
 * spans all of this and keeps requests from overlapping.
 */
#include "game/Loading/SceneLoader.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "engine/di/ScopeParentOverride.h"
#include "engine/scenes/SceneManager.h"
#include "game/Managers/ApplicationStateManager.h"
#include "game/Managers/SceneRegistry.h"
#include "game/Managers/SoundManager.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/UIManager.h"

namespace game {

// Everything is resolved before the checking test, so a checking pass looks up the same
// dependencies as a real one but leaves the fields untouched.
void SceneLoader::Inject(engine::Resolver& resolver) {
  SoundManager& sound = resolver.Resolve<SoundManager>();
  SceneRegistry& registry = resolver.Resolve<SceneRegistry>();
  UIManager& ui = resolver.Resolve<UIManager>();
  ApplicationStateManager& state = resolver.Resolve<ApplicationStateManager>();
  engine::SceneManager& manager = resolver.Resolve<engine::SceneManager>();
  if (resolver.isChecking()) return;
  soundManager = &sound;
  sceneRegistry = &registry;
  uiManager = &ui;
  applicationStateManager = &state;
  scenes = &manager;
  // The scope that injects the loader becomes the parent of every scene it loads.
  parent = resolver.scope();
}

std::optional<std::string> SceneLoader::CurrentSceneID() const {
  if (_currentlyLoadedScene == nullptr) return std::nullopt;
  return _currentlyLoadedScene->sceneID;
}

// A missing application state manager counts as not quitting.
bool SceneLoader::CanLoadScene() const {
  return !_isLoading && !(applicationStateManager != nullptr && applicationStateManager->IsQuitting());
}

bool SceneLoader::AcceptRequest(const GameSceneSO* scene) {
  // The name is built before the null test because the later warnings share it, hence the fallback
  // text for a null scene.
  const std::string name = scene != nullptr ? scene->sceneReference.path() : std::string("no scene");
  if (scene == nullptr) {
    engine::Log::Warning("Scene request dropped: there is no scene to load");
    return false;
  }
  if (applicationStateManager != nullptr && applicationStateManager->IsQuitting()) {
    engine::Log::Warning("Scene request for {} dropped: the application is quitting", name);
    return false;
  }
  if (_isLoading) {
    engine::Log::Warning("Scene request for {} dropped: a scene is loading", name);
    return false;
  }
  return true;
}

// The request is checked before any window closes, so a dropped one leaves the UI and the pending
// completion action as they were.
void SceneLoader::LoadMainMenu(std::function<void()> onLoaded) {
  if (!AcceptRequest(mainMenuScene.Get())) return;
  if (uiManager->CurrentWindow() != nullptr) uiManager->CloseCurrentWindow();
  uiManager->ClearWindowHistory();
  onFinishedLoading = [this, onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded();
    MainMenuWindow* window = nullptr;
    uiManager->TryOpenWindow(window, false);
  };
  LoadScene(mainMenuScene.Get());
}

void SceneLoader::LoadGameplayScene(GameSceneSO* gameSceneSo, std::function<void()> onLoaded) {
  if (!AcceptRequest(gameSceneSo)) return;
  if (uiManager->CurrentWindow() != nullptr) uiManager->CloseCurrentWindow();
  uiManager->ClearWindowHistory();
  uiManager->EnableLoadingScreen(true);
  // Runs from OnLoaded, after the scene has become active: the caller's action comes first, then
  // the gameplay window opens, and only then is the loading screen told to close, so it covers
  // both.
  onFinishedLoading = [this, onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded();
    GameplayWindow* window = nullptr;
    uiManager->TryOpenWindow(window, false);
    if (auto* screen = uiManager->LoadingScreen()) screen->CloseDelayed(0.5f);
  };
  LoadScene(gameSceneSo);
}

// Before the first successful load the current scene is null, so AcceptRequest drops the call.
// Unlike the other two loads, this one leaves open windows and their history alone.
void SceneLoader::ReloadCurrentGameplayScene(std::function<void()> onLoaded) {
  if (!AcceptRequest(_currentlyLoadedScene)) return;
  onFinishedLoading = [this, onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded();
    GameplayWindow* window = nullptr;
    uiManager->TryOpenWindow(window, false);
  };
  LoadScene(_currentlyLoadedScene);
}

void SceneLoader::LoadScene(GameSceneSO* scene) {
  _sceneToLoad = scene;
  // Set before the routine starts, so a second request is refused even while the old scene is
  // still unloading.
  _isLoading = true;
  StartRoutine(LoadingRoutine());
}

engine::Routine SceneLoader::LoadingRoutine() {
  // On the first load there is nothing to unload. Otherwise the unload is awaited and one more
  // frame passes before the next load starts, so the two scenes do not overlap.
  if (_currentlyLoadedScene != nullptr && _currentlyLoadedScene->sceneReference.operationHandle().isValid()) {
    engine::SceneOperation unload = scenes->UnloadSceneAsync(_currentlyLoadedScene->sceneReference);
    co_await unload.WaitForCompletion();
    co_await engine::WaitForNextFrame();
  }
  // Lives in the coroutine frame until the load has been awaited, so the parent override stays in
  // force for the whole load. It stays empty when there is no parent scope.
  std::optional<engine::ScopeParentOverride> bracket;
  if (parent != nullptr) bracket.emplace(*parent);
  engine::SceneOperation load = scenes->LoadSceneAsync(_sceneToLoad->sceneReference, engine::LoadSceneMode::Additive);
  _loadingOperationHandle = load;
  load.completed().Add(this, &SceneLoader::OnLoaded);
  co_await load.WaitForCompletion();
}

void SceneLoader::OnLoaded(const engine::SceneOperation& operation) {
  if (operation.status() != engine::SceneOperationStatus::Succeeded) {
    engine::Log::Error("Could not load scene {}: {}", _sceneToLoad->sceneReference.path(), operation.error());
    // Cleared on failure too, or every later request would be dropped as overlapping.
    _isLoading = false;
    return;
  }
  _currentlyLoadedScene = _sceneToLoad;
  engine::Log::Info("Loaded scene {}", _currentlyLoadedScene->sceneReference.path());
  soundManager->PlayMusic(_currentlyLoadedScene->Music(), true);
  if (engine::Scene* scene = operation.scene()) scenes->SetActiveScene(*scene);
  // Moved out first, so the action runs once even if it replaces itself.
  std::function<void()> finished = std::move(onFinishedLoading);
  onFinishedLoading = {};
  if (finished) finished();
  // Cleared only after the completion action, so a scene request made from inside that action is
  // dropped.
  _isLoading = false;
}

void SceneLoader::OnDestroy() {
  StopAllRoutines();
  if (_isCleaningUp) return;
  _isCleaningUp = true;
  try {
    if (_loadingOperationHandle.isValid()) {
      // Unsubscribing comes before the release, so a load that completes later does not call into
      // a destroyed loader.
      _loadingOperationHandle.completed().Remove(this, &SceneLoader::OnLoaded);
      _loadingOperationHandle.Release();
    }
    if (_currentlyLoadedScene != nullptr && _currentlyLoadedScene->sceneReference.operationHandle().isValid()) {
      scenes->UnloadSceneAsync(_currentlyLoadedScene->sceneReference);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error during cleanup: ") + e.what());
  }
}

}  // namespace game
