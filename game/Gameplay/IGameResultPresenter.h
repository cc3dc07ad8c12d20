#pragma once

namespace game {

// Shows the outcome of a run. The result window lives in the UI, above the level's managers, which reach it
// through this contract.
class IGameResultPresenter {
 public:
  virtual ~IGameResultPresenter() = default;

  virtual void ShowGameResult(bool isVictory) = 0;
};

}  // namespace game
