/*
 * Carries a level from its first frame to its result through engine callbacks, events and tasks.
 * Inject stores the services, OnEnable hooks the wave and player events, and Start launches
 * InitializeLevel, which ends by launching the wait for the player's first move. Wave events then
 * lead to a save, a resource highlight or victory, and the player's death leads to defeat; both
 * outcomes meet in OnGameEnded, which lets one through to HandleGameEnd. Two flags guard this
 * flow: isInitializingGameState blocks saving during the start, and runEnded blocks a second
 * ending.
 */
#include "game/Gameplay/GameplayLoopManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tasks/Awaitables.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/IFollowCamera.h"
#include "game/Gameplay/IGameResultPresenter.h"
#include "game/Gameplay/IPlayerSpawnPoint.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {
namespace {

// Distance between the player's current position and the one sampled at the start of the wait, not
// the step made in one frame.
constexpr float kMoveToStart = 0.1f;
// Compared with DurationUntilNextWave using a strict greater-than, so a wave exactly 5.0 away
// gives no highlight.
constexpr float kHighlightWhenNextWaveFartherThan = 5.0f;

}  // namespace

void GameplayLoopManager::Inject(engine::Resolver& resolver) {
  // TryResolve throughout: a service that is not registered gives a null pointer, which the
  // methods below test for before use.
  WaveManager* waves = resolver.TryResolve<WaveManager>();
  EntityManager* entities = resolver.TryResolve<EntityManager>();
  ISceneLoader* loader = resolver.TryResolve<ISceneLoader>();
  engine::TemplateRef<PlayerController>* playerPrefab = resolver.TryResolve<engine::TemplateRef<PlayerController>>();
  SaveLoadSystem* save = resolver.TryResolve<SaveLoadSystem>();
  ResourceManager* resources = resolver.TryResolve<ResourceManager>();
  SoundManager* sound = resolver.TryResolve<SoundManager>();
  HighlightGatherableResourcesChannel* highlightChannel = resolver.TryResolve<HighlightGatherableResourcesChannel>();
  IGameResultPresenter* resultPresenter = resolver.TryResolve<IGameResultPresenter>();
  ITutorialManager* tutorial = resolver.TryResolve<ITutorialManager>();
  if (resolver.isChecking()) return;
  tutorialManager = tutorial;
  waveManager = waves;
  entityManager = entities;
  sceneLoader = loader;
  // Held weakly, so this manager does not keep the scope's resolver alive;
  // SpawnPlayerAndAssignCamera has to lock it and cope with a resolver that is gone.
  objectResolver = resolver.weak_from_this();
  playerControllerPrefab = playerPrefab;
  saveLoadSystem = save;
  resourceManager = resources;
  soundManager = sound;
  highlightGatherableResourcesChannel = highlightChannel;
  gameResultPresenter = resultPresenter;
}

void GameplayLoopManager::OnEnable() {
  if (subscribed) return;
  if (waveManager != nullptr) {
    waveManager->onCurrentWaveChanged.Add(this, &GameplayLoopManager::OnCurrentWaveChanged);
    waveManager->onWaveStarted.Add(this, &GameplayLoopManager::OnWaveStarted);
    waveManager->onWaveEnded.Add(this, &GameplayLoopManager::OnWaveEnded);
  }
  if (entityManager != nullptr) entityManager->onPlayerDied.Add(this, &GameplayLoopManager::OnPlayerDied);
  subscribed = true;
}

// The level starts as a task that nobody awaits, so Start returns without waiting for the level to
// be ready.
void GameplayLoopManager::Start() { InitializeLevel().Forget(); }

void GameplayLoopManager::OnDisable() {
  if (subscribed) {
    if (waveManager != nullptr) {
      waveManager->onCurrentWaveChanged.Remove(this, &GameplayLoopManager::OnCurrentWaveChanged);
      waveManager->onWaveStarted.Remove(this, &GameplayLoopManager::OnWaveStarted);
      waveManager->onWaveEnded.Remove(this, &GameplayLoopManager::OnWaveEnded);
    }
    if (entityManager != nullptr) entityManager->onPlayerDied.Remove(this, &GameplayLoopManager::OnPlayerDied);
    subscribed = false;
  }
}

void GameplayLoopManager::OnDestroy() {
  pauseCounter = 0;
  // The time scale belongs to the world, not to this component, so it would outlive the level if
  // it were not put back here.
  world().time().timeScale = 1.0f;
}

void GameplayLoopManager::Pause() {
  world().time().timeScale = 0.0f;
  // Pauses nest: two calls leave the counter at 2, and the clock needs two plain Unpause calls to
  // run again.
  pauseCounter = std::max(pauseCounter + 1, 0);
}

void GameplayLoopManager::Unpause(bool force) {
  // From a counter of 2, a plain call leaves 1 and the clock stays stopped; the next leaves 0 and
  // restarts it. From 0, remaining is -1, the counter is held at 0 and the scale is set to 1
  // again. With force, a counter of 3 drops straight to 0 and the clock runs.
  const int remaining = pauseCounter - 1;
  pauseCounter = std::max(remaining, 0);
  if (remaining <= 0 || force) {
    if (force) pauseCounter = 0;
    world().time().timeScale = 1.0f;
  }
}

std::optional<std::string> GameplayLoopManager::CurrentSceneID() const {
  if (sceneLoader == nullptr || sceneLoader->CurrentlyLoadedScene() == nullptr) return std::nullopt;
  return sceneLoader->CurrentlyLoadedScene()->SceneID();
}

bool GameplayLoopManager::IsTutorialActive() const { return tutorialManager && tutorialManager->IsTutorialActive(); }

engine::Task<> GameplayLoopManager::InitializeLevel() {
  engine::World& w = world();
  const engine::CancellationToken token = destroyCancellationToken();
  // While this is set SaveActiveRun returns at once, so wave changes caused by loading cannot
  // overwrite the record being loaded.
  isInitializingGameState = true;
  co_await engine::EndOfFrame(w, token);
  // Before the player exists and before the saved run is applied.
  if (tutorialManager) tutorialManager->TryStartTutorial();
  SpawnPlayerAndAssignCamera();
  // Phase 1 runs before the saved run is applied, and phase 2 after it, so that the refresh sees
  // the loaded data. Swapping the two around InitializeActiveRun would break that contract for
  // buildings and zones alike.
  if (entityManager != nullptr) entityManager->InitializeAllBuildings();
  InitializeAllUpgradeZones();
  co_await engine::EndOfFrame(w, token);
  const bool resumed = InitializeActiveRun();
  if (entityManager != nullptr) entityManager->RefreshAllBuildingsAfterDataLoad();
  RefreshAllUpgradeZones();
  // Listeners run while the initializing flag is still set, so a wave change they cause here is
  // not saved.
  onGameInitialized.Invoke(resumed);
  isInitializingGameState = false;
  // A running tutorial starts the waves itself.
  if (!IsTutorialActive()) StartGameOnPlayerMovementDetection().Forget();
}

void GameplayLoopManager::SpawnPlayerAndAssignCamera() {
  const std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  if (playerControllerPrefab == nullptr || !*playerControllerPrefab || resolver == nullptr) {
    engine::Log::Error("Player prefab not registered.");
    return;
  }
  // The world origin serves as the spawn position when there is no stronghold, when it is not a
  // spawn point, or when it offers no position.
  engine::Vector3 at(0.0f);
  auto* spawnPoint =
      entityManager != nullptr ? dynamic_cast<IPlayerSpawnPoint*>(entityManager->GetStronghold()) : nullptr;
  if (spawnPoint != nullptr && spawnPoint->GetPlayerSpawnPosition() != nullptr)
    at = spawnPoint->GetPlayerSpawnPosition()->position();
  PlayerController& player = resolver->Instantiate(*playerControllerPrefab, at, engine::Quat::identity());
  // Initialized before it is registered, because SetPlayer raises onPlayerSpawned and listeners
  // should meet a player that is ready.
  player.Initialize();
  if (entityManager != nullptr) entityManager->SetPlayer(&player);
  if (IFollowCamera* camera = world().FindAnyObjectByType<IFollowCamera>()) {
    camera->Initialize(&player.transform());
  } else {
    engine::Log::Error("PlayerCamera not found in the scene.");
  }
}

void GameplayLoopManager::InitializeAllUpgradeZones() {
  for (UpgradeZone* zone : world().FindObjectsByType<UpgradeZone>(true)) zone->Initialize();
}

void GameplayLoopManager::RefreshAllUpgradeZones() {
  for (UpgradeZone* zone : world().FindObjectsByType<UpgradeZone>(true)) zone->RefreshAfterDataLoad();
}

bool GameplayLoopManager::InitializeActiveRun() {
  // False means there was no record at all, and the level starts fresh. A record of another level
  // that is replaced below still leads to true.
  if (saveLoadSystem == nullptr || !saveLoadSystem->GameData || !saveLoadSystem->GameData->ActiveRunData) return false;
  engine::Log::Info("Loading Active Run.");
  const std::optional<std::string> sceneId = CurrentSceneID();
  GameData& data = *saveLoadSystem->GameData;
  // A record of another level must not carry its wave over; an empty one of this level that has started no
  // wave yet takes its place, so the run begins at the first wave.
  if (data.ActiveRunData->LevelId != sceneId) {
    data.ActiveRunData = std::make_shared<ActiveRunData>();
    data.ActiveRunData->LevelId = sceneId;
    data.ActiveRunData->currentWave = -1;
  }
  saveLoadSystem->InitializeCurrentScenePersistentObjects();
  // Tested again because the pointer is read anew after the persistent objects have been
  // initialized.
  if (data.ActiveRunData) data.ActiveRunData->LevelId = sceneId;
  if (resourceManager != nullptr) resourceManager->Load(data);
  return true;
}

engine::Task<> GameplayLoopManager::StartGameOnPlayerMovementDetection() {
  engine::World& w = world();
  const engine::CancellationToken token = destroyCancellationToken();
  // The starting position is sampled only after this delay, so movement during the first 1000 ms
  // does not count.
  co_await engine::DelayMs(w, 1000, engine::DelayType::Scaled, token);
  PlayerController* player = entityManager != nullptr ? entityManager->GetPlayer() : nullptr;
  if (player == nullptr || waveManager == nullptr) co_return;
  const engine::Vector3 start = player->transform().position();
  while (!token.IsCancellationRequested()) {
    // Fetched anew each frame, since the player may have gone since the last one; the wait then
    // ends without starting a wave.
    player = entityManager->GetPlayer();
    if (player == nullptr) co_return;
    // Measured from the fixed start, so slow movement adds up: at 0.04 per frame in a straight
    // line, the third frame reaches 0.12 and starts the wave. Walking back towards the start
    // reduces the distance again.
    if (engine::Vec::Distance(player->transform().position(), start) >= kMoveToStart) {
      waveManager->TryStartNextWave();
      co_return;
    }
    co_await engine::EndOfFrame(w, token);
  }
}

void GameplayLoopManager::OnCurrentWaveChanged() {
  // Index -1 means that no wave has started, so there is nothing to resume. Once the manager
  // reports no waves remaining, a change is not saved either.
  if (waveManager->HasWavesRemaining() && waveManager->CurrentWaveIndex() != -1) SaveActiveRun();
}

void GameplayLoopManager::SaveActiveRun() {
  if (isInitializingGameState || IsTutorialActive() || saveLoadSystem == nullptr || !saveLoadSystem->GameData) return;
  // A new record replaces the old one instead of being edited in place, so nothing from the
  // earlier record is carried over.
  auto record = std::make_shared<ActiveRunData>();
  record->LevelId = CurrentSceneID();
  saveLoadSystem->GameData->ActiveRunData = std::move(record);
  // A failed save costs the resume point, not the wave that is starting.
  try {
    saveLoadSystem->SaveGameWithActiveRun();
  } catch (const std::exception& error) {
    engine::Log::Error("Saving the active run failed: {}", error.what());
  }
}

void GameplayLoopManager::OnWaveStarted() {
  if (highlightGatherableResourcesChannel != nullptr)
    highlightGatherableResourcesChannel->RaiseEvent(HighlightGatherableResourcesEvent{false});
}

void GameplayLoopManager::OnWaveEnded() {
  // Victory is tested only here, when a wave ends; the death of an enemy does not trigger the test
  // by itself. A won run returns before the highlight check.
  if (IsVictory()) {
    OnGameEnded(true);
    return;
  }
  CheckGatheringResourceHighlight();
}

bool GameplayLoopManager::IsVictory() const {
  if (waveManager == nullptr || entityManager == nullptr) return false;
  if (waveManager->HasWavesRemaining() || !entityManager->GetEnemies().empty()) return false;
  // A wave still spawning has enemies to come even when none is alive now.
  for (WaveSpawner* spawner : waveManager->ActiveWaves()) {
    // One spawner with waves left is enough to deny victory.
    if (spawner->HasWavesRemaining()) return false;
  }
  return true;
}

void GameplayLoopManager::CheckGatheringResourceHighlight() {
  if (highlightGatherableResourcesChannel == nullptr || waveManager == nullptr || entityManager == nullptr) return;
  // The highlight is for quiet moments only: no living enemy and no active wave. OnWaveStarted
  // switches it off again.
  if (!entityManager->GetEnemies().empty() || waveManager->IsWaveActive()) return;
  // A paused wave manager highlights whatever the remaining time; otherwise 5.1 until the next
  // wave highlights and 4.9 does not.
  if (waveManager->IsPaused() || waveManager->DurationUntilNextWave() > kHighlightWhenNextWaveFartherThan)
    highlightGatherableResourcesChannel->RaiseEvent(HighlightGatherableResourcesEvent{true});
}

void GameplayLoopManager::OnPlayerDied() { OnGameEnded(false); }

void GameplayLoopManager::OnGameEnded(bool isVictory) {
  if (runEnded) return;
  // Set before anything else happens, so a player death that follows a victory, or one raised by a
  // listener of onRunEnded, cannot start a second ending.
  runEnded = true;
  // One-based like the analytics number: index 2 is logged as wave 3, and 0 stands for no started
  // wave or no wave manager.
  const int wave = waveManager != nullptr ? waveManager->CurrentWaveIndex() + 1 : 0;
  engine::Log::Info("Run ended: {} in wave {} after {} frames", isVictory ? "victory" : "defeat", wave,
                    world().time().frameCount);
  HandleGameEnd(isVictory).Forget();
}

engine::Task<> GameplayLoopManager::HandleGameEnd(bool isVictory) {
  engine::World& w = world();
  const engine::CancellationToken token = destroyCancellationToken();
  if (saveLoadSystem != nullptr && saveLoadSystem->GameData) {
    // A won level is cleared even when the run never saved a record; a failed write still ends the run.
    try {
      // Read before RemoveActiveRun, because the decision to write the file below still depends on
      // it.
      const bool hasRecord = saveLoadSystem->GameData->ActiveRunData != nullptr;
      const std::optional<std::string> sceneId = CurrentSceneID();
      if (isVictory && sceneId) saveLoadSystem->SaveLevelAsCleared(*sceneId);
      if (hasRecord) saveLoadSystem->RemoveActiveRun(false);
      // One write covers both changes. A defeat without a record changed nothing and skips it.
      if (isVictory || hasRecord) saveLoadSystem->SaveGame();
    } catch (const std::exception& error) {
      engine::Log::Error("Saving the end of the run failed: {}", error.what());
    }
  }
  // Raised after the save attempt and before the delay, so listeners hear of the ending about
  // three seconds before the result is shown.
  onRunEnded.Invoke(isVictory);
  if (soundManager != nullptr) {
    soundManager->StopMusic();
    soundManager->PlayMusic(isVictory ? victorySound.Get() : defeatSound.Get(), false);
  }
  co_await engine::Delay(w, 3.0f, engine::DelayType::Scaled, token);
  if (gameResultPresenter != nullptr) gameResultPresenter->ShowGameResult(isVictory);
}

void GameplayLoopManager::Restart() {
  // With the record gone from memory, InitializeActiveRun finds nothing to resume and answers
  // false, as long as no new record is set before the reloaded level starts.
  if (saveLoadSystem != nullptr && saveLoadSystem->GameData) saveLoadSystem->GameData->ActiveRunData = nullptr;
  if (sceneLoader != nullptr) sceneLoader->ReloadCurrentGameplayScene();
}

}  // namespace game
