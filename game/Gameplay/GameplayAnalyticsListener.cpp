/*
 * Forwards wave, run and tutorial events to the analytics manager. Inject stores the services,
 * OnEnable hooks the handlers to the events, and OnDisable unhooks them again, with the subscribed
 * flag keeping the two in step. The wave and run handlers first ask WorldNumber for the world and
 * send nothing when it has none. Tutorial steps take a second hop: the start of a tutorial
 * attaches a handler to that tutorial's own action event, and its finish detaches it.
 */
#include "game/Gameplay/GameplayAnalyticsListener.h"

#include "engine/di/Resolver.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/ITutorial.h"
#include "game/Gameplay/ITutorialAction.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"

namespace game {

void GameplayAnalyticsListener::Inject(engine::Resolver& resolver) {
  AnalyticsManager& analytics = resolver.Resolve<AnalyticsManager>();
  WaveManager& waves = resolver.Resolve<WaveManager>();
  GameplayLoopManager& loop = resolver.Resolve<GameplayLoopManager>();
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  ITutorialManager* tutorial = resolver.TryResolve<ITutorialManager>();
  // The resolves stand above this test so that a checking pass still asks for each dependency, yet
  // leaves the fields untouched.
  if (resolver.isChecking()) return;
  tutorialManager = tutorial;
  analyticsManager = &analytics;
  waveManager = &waves;
  gameplayLoopManager = &loop;
  sceneLoader = &loader;
}

void GameplayAnalyticsListener::OnEnable() {
  // The flag keeps a repeated enable from adding the handlers twice. Without a wave or loop
  // manager nothing is hooked, and OnDisable then has nothing to undo.
  if (subscribed || waveManager == nullptr || gameplayLoopManager == nullptr) return;
  waveManager->onWaveStarted.Add(this, &GameplayAnalyticsListener::OnWaveStarted);
  gameplayLoopManager->onGameInitialized.Add(this, &GameplayAnalyticsListener::OnRunStart);
  gameplayLoopManager->onRunEnded.Add(this, &GameplayAnalyticsListener::OnRunEnded);
  if (tutorialManager) {
    tutorialManager->TutorialStarted().Add(this, &GameplayAnalyticsListener::OnTutorialStarted);
    tutorialManager->TutorialFinished().Add(this, &GameplayAnalyticsListener::OnTutorialFinished);
  }
  subscribed = true;
}

void GameplayAnalyticsListener::OnDisable() {
  if (!subscribed) return;
  // These two pointers need no null test here, since subscribed becomes true only after OnEnable
  // has found both set.
  waveManager->onWaveStarted.Remove(this, &GameplayAnalyticsListener::OnWaveStarted);
  gameplayLoopManager->onRunEnded.Remove(this, &GameplayAnalyticsListener::OnRunEnded);
  gameplayLoopManager->onGameInitialized.Remove(this, &GameplayAnalyticsListener::OnRunStart);
  if (tutorialManager) {
    tutorialManager->TutorialStarted().Remove(this, &GameplayAnalyticsListener::OnTutorialStarted);
    tutorialManager->TutorialFinished().Remove(this, &GameplayAnalyticsListener::OnTutorialFinished);
    // With the finish event just unhooked, a tutorial still running could no longer detach its
    // action handler through it, so the handler is called directly.
    if (ITutorial* active = tutorialManager->ActiveTutorial()) OnTutorialFinished(*active);
  }
  subscribed = false;
}

std::optional<int> GameplayAnalyticsListener::WorldNumber() const {
  const GameSceneSO* scene = sceneLoader != nullptr ? sceneLoader->CurrentlyLoadedScene() : nullptr;
  if (scene == nullptr) return std::nullopt;
  return scene->WorldIndex();
}

// Wave index 0 is reported as wave 1, and index -1, before any wave has started, as 0.
int GameplayAnalyticsListener::WaveNumber() const { return waveManager->CurrentWaveIndex() + 1; }

void GameplayAnalyticsListener::OnWaveStarted() {
  if (const std::optional<int> world = WorldNumber()) analyticsManager->LogWaveStarted(*world, WaveNumber());
}

void GameplayAnalyticsListener::OnRunStart(bool isRunInProgress) {
  if (const std::optional<int> world = WorldNumber()) analyticsManager->OnRunStarted(*world, isRunInProgress);
}

void GameplayAnalyticsListener::OnRunEnded(bool isVictory) {
  if (const std::optional<int> world = WorldNumber()) {
    analyticsManager->OnRunFinished(*world, WaveNumber(), isVictory);
  }
}

void GameplayAnalyticsListener::OnTutorialStarted(ITutorial& tutorial) {
  tutorial.ActionCompleted().Add(this, &GameplayAnalyticsListener::OnTutorialActionCompleted);
}

void GameplayAnalyticsListener::OnTutorialFinished(ITutorial& tutorial) {
  tutorial.ActionCompleted().Remove(this, &GameplayAnalyticsListener::OnTutorialActionCompleted);
}

void GameplayAnalyticsListener::OnTutorialActionCompleted(const ITutorialAction& action) {
  // The action does not carry the tutorial's id, so it is read from the active tutorial; with none
  // active the step is dropped.
  ITutorial* active = tutorialManager ? tutorialManager->ActiveTutorial() : nullptr;
  if (active == nullptr || analyticsManager == nullptr) return;
  analyticsManager->LogTutorialStep(active->TutorialIdValue(), action.AnalyticsData());
}

}  // namespace game
