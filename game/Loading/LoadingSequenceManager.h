#pragma once

#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/RoutineRunner.h"
#include "engine/di/IInitializable.h"
#include "engine/tasks/Task.h"
#include "game/Loading/ILoadingStep.h"

namespace engine {
class Application;
class Resolver;
class World;
}  // namespace engine

namespace game {

class UIManager;

// Runs the loading steps once per application start, behind the loading screen. A step that fails ends the
// sequence there: the remaining steps do not run, and the application is asked to quit with status 1.
class LoadingSequenceManager : public engine::IInitializable {
 public:
  explicit LoadingSequenceManager(engine::Resolver& resolver);
  ~LoadingSequenceManager() override;

  std::vector<ILoadingStep*> loadingSteps;

  void RegisterStep(ILoadingStep* step) { loadingSteps.push_back(step); }
  // Starts the sequence; it waits for the end of the frame, so every step is registered first.
  void Initialize() override;

  bool IsFinished() const { return finished; }
  bool HasFailed() const { return failed; }
  // Priorities of the steps in the order they started.
  const std::vector<int>& ExecutedPriorities() const { return executed; }

 private:
  engine::Task<> RunSequence(engine::CancellationToken token);

  UIManager* uiManager;
  engine::Application* application;
  engine::World* world;
  engine::RoutineRunner runner;
  engine::CancellationTokenSource lifetime;
  std::vector<int> executed;
  bool finished = false;
  bool failed = false;
};

}  // namespace game
