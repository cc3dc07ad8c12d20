#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UI/Window.h"

namespace game {

class ISceneLoader;

// Marks the object holding the victory content of the result window.
class GameResultVictoryVisuals : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

// Marks the object holding the defeat content of the result window.
class GameResultDefeatVisuals : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

// The end of a run: shows victory or defeat and leads back to the main menu. The game clock is stopped while
// it is shown, outside the run's pause counter.
class GameResultWindow : public Window {
 public:
  // Editor fields.
  engine::Ref<GameResultVictoryVisuals> gameResultVictoryVisuals;
  engine::Ref<GameResultDefeatVisuals> gameResultDefeatVisuals;

  ISceneLoader* sceneLoader = nullptr;

  void Inject(engine::Resolver& resolver) override;
  // Shows exactly one of the two contents.
  void Initialize(bool isVictory);
  void ReturnToMainMenu();

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
    v("gameResultVictoryVisuals", gameResultVictoryVisuals);
    v("gameResultDefeatVisuals", gameResultDefeatVisuals);
    v.Method("ReturnToMainMenu", &GameResultWindow::ReturnToMainMenu);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
