/*
 * Switches between victory and defeat content, freezes scaled time while the window is enabled and
 * hands the way out to the scene loader.
 */
#include "game/UI/GameResultWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/Managers/ISceneLoader.h"

namespace game {

void GameResultWindow::Inject(engine::Resolver& resolver) {
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  if (resolver.isChecking()) return;
  sceneLoader = &loader;
}

void GameResultWindow::Initialize(bool isVictory) {
  // Either reference may be unassigned; the other content is still switched.
  if (gameResultVictoryVisuals) gameResultVictoryVisuals->gameObject().SetActive(isVictory);
  if (gameResultDefeatVisuals) gameResultDefeatVisuals->gameObject().SetActive(!isVictory);
}

void GameResultWindow::ReturnToMainMenu() {
  if (sceneLoader != nullptr) sceneLoader->LoadMainMenu();
}

void GameResultWindow::OnEnable() { world().time().timeScale = 0.0f; }

// Sets the scale to 1 outright, whatever it was before the window opened.
void GameResultWindow::OnDisable() { world().time().timeScale = 1.0f; }

}  // namespace game
