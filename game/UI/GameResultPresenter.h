#pragma once

#include "game/Gameplay/IGameResultPresenter.h"

namespace engine {
class Resolver;
}

namespace game {

class UIManager;

// Opens the result window with history and shows the outcome on it.
class GameResultPresenter : public IGameResultPresenter {
 public:
  explicit GameResultPresenter(engine::Resolver& resolver);

  // Nothing more when the window cannot be opened (the UI manager warns).
  void ShowGameResult(bool isVictory) override;

 private:
  UIManager& uiManager;
};

}  // namespace game
