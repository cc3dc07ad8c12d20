#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TemplateRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Generic/Manager.h"

namespace game {

class EntityManager;
class HighlightGatherableResourcesChannel;
class IGameResultPresenter;
class ISceneLoader;
class ITutorialManager;
class PlayerController;
class ResourceManager;
class SaveLoadSystem;
class SoundManager;
class WaveManager;

// One run of one level: starts the level (the two start phases of the registry and of the zones around the
// saved run), holds the first wave back until the player moves, saves the active run whenever the wave changes,
// decides victory and defeat, shows the result and restarts the level. It also counts the pauses of the game clock.
// Every service is optional, so a level missing one still starts; what needs it is skipped.
class GameplayLoopManager : public Manager, public IPauseCounter {
 public:
  // Editor fields, played once at the end of a run.
  engine::AssetRef<engine::AudioClip> victorySound;
  engine::AssetRef<engine::AudioClip> defeatSound;

  WaveManager* waveManager = nullptr;
  EntityManager* entityManager = nullptr;
  ISceneLoader* sceneLoader = nullptr;
  // The level scope's resolver, which creates and injects the player.
  std::weak_ptr<engine::Resolver> objectResolver;
  engine::TemplateRef<PlayerController>* playerControllerPrefab = nullptr;
  SaveLoadSystem* saveLoadSystem = nullptr;
  ResourceManager* resourceManager = nullptr;
  SoundManager* soundManager = nullptr;
  HighlightGatherableResourcesChannel* highlightGatherableResourcesChannel = nullptr;
  IGameResultPresenter* gameResultPresenter = nullptr;
  // Only in levels that carry a tutorial; as a handle, since at teardown it may go first.
  engine::Ref<ITutorialManager> tutorialManager;

  // True when a saved active run was resumed at level start.
  engine::Event<bool> onGameInitialized;
  // True for victory.
  engine::Event<bool> onRunEnded;

  void Inject(engine::Resolver& resolver) override;

  void Pause() override;
  void Unpause(bool force) override;
  int PauseCounter() const { return pauseCounter; }
  // The first call decides the outcome; later ones do nothing.
  void OnGameEnded(bool isVictory);
  // Forgets the active run in memory (the file keeps it) and reloads the level.
  void Restart();
  // Loads the saved active run into the level, if there is one; answers whether there was one.
  bool InitializeActiveRun();
  bool IsInitializingGameState() const { return isInitializingGameState; }
  bool HasRunEnded() const { return runEnded; }

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("victorySound", victorySound);
    v("defeatSound", defeatSound);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // A level unloaded while paused must not leave the clock stopped.
  void OnDestroy() override;

 private:
  void SpawnPlayerAndAssignCamera();
  // The two start phases of every upgrade zone of the loaded scenes, inactive ones included.
  void InitializeAllUpgradeZones();
  void RefreshAllUpgradeZones();
  void OnCurrentWaveChanged();
  void OnWaveStarted();
  void OnWaveEnded();
  void OnPlayerDied();
  void SaveActiveRun();
  void CheckGatheringResourceHighlight();
  // No wave after the current one, none still spawning and no living enemy.
  bool IsVictory() const;
  std::optional<std::string> CurrentSceneID() const;
  bool IsTutorialActive() const;

  engine::Task<> InitializeLevel();
  engine::Task<> StartGameOnPlayerMovementDetection();
  engine::Task<> HandleGameEnd(bool isVictory);

  bool isInitializingGameState = false;
  bool runEnded = false;
  bool subscribed = false;
  int pauseCounter = 0;
};

}  // namespace game
