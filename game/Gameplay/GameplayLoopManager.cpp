#include "game/Gameplay/GameplayLoopManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

void GameplayLoopManager::Pause() {
  world().time().timeScale = 0.0f;
  pauseCounter = std::max(pauseCounter + 1, 0);
}

void GameplayLoopManager::Unpause(bool force) {
  const int remaining = pauseCounter - 1;
  pauseCounter = std::max(remaining, 0);
  if (remaining <= 0 || force) {
    if (force) pauseCounter = 0;
    world().time().timeScale = 1.0f;
  }
}

void GameplayLoopManager::OnDestroy() {
  pauseCounter = 0;
  world().time().timeScale = 1.0f;
}

}  // namespace game
