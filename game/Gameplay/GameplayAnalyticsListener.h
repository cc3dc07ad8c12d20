#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "game/Generic/Manager.h"

namespace game {

class AnalyticsManager;
class GameplayLoopManager;
class ISceneLoader;
class ITutorial;
class ITutorialAction;
class ITutorialManager;
class WaveManager;

// Turns a level's events into analytics events: each wave start and the start and end of the run, with the
// world number of the loaded scene and the one-based wave number, and every action completed in the level's
// tutorial.
class GameplayAnalyticsListener : public Manager {
 public:
  AnalyticsManager* analyticsManager = nullptr;
  WaveManager* waveManager = nullptr;
  GameplayLoopManager* gameplayLoopManager = nullptr;
  ISceneLoader* sceneLoader = nullptr;
  // Only in levels that carry a tutorial; as a handle, since at teardown it may go before the listener.
  engine::Ref<ITutorialManager> tutorialManager;

  void Inject(engine::Resolver& resolver) override;

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWaveStarted();
  void OnRunStart(bool isRunInProgress);
  void OnRunEnded(bool isVictory);
  void OnTutorialStarted(ITutorial& tutorial);
  void OnTutorialFinished(ITutorial& tutorial);
  void OnTutorialActionCompleted(const ITutorialAction& action);
  // None when the level was not loaded through the scene loader: then nothing is sent.
  std::optional<int> WorldNumber() const;
  int WaveNumber() const;

  bool subscribed = false;
};

}  // namespace game
