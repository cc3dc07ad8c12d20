/*
 * Asks the UI manager for the result window and passes it the outcome only if opening succeeded,
 * so a null window is not used.
 */
#include "game/UI/GameResultPresenter.h"

#include "engine/di/Resolver.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/UIManager.h"

namespace game {

GameResultPresenter::GameResultPresenter(engine::Resolver& resolver) : uiManager(resolver.Resolve<UIManager>()) {}

void GameResultPresenter::ShowGameResult(bool isVictory) {
  GameResultWindow* window = nullptr;
  if (uiManager.TryOpenWindow(window, true)) window->Initialize(isVictory);
}

}  // namespace game
