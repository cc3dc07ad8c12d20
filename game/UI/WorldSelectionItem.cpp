/*
 * Drives one world entry: its locked or unlocked look, the title that fades with focus, and the
 * press that starts the level. The owning list supplies the state through Initialize, while focus
 * calls start a fade that runs as a task across frames. One cancellation source belongs to the
 * latest fade, so a new focus change or the item's destruction stops the one in progress.
 */
#include "game/UI/WorldSelectionItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Awaitables.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void WorldSelectionItem::Inject(engine::Resolver& resolver) {
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  // A checking pass only tests that both services resolve; the members stay untouched.
  if (resolver.isChecking()) return;
  sceneLoader = &loader;
  saveLoadSystem = &save;
}

void WorldSelectionItem::Awake() {
  if (titleText && gameScene) titleText->SetText(gameScene->worldName);
  // The title starts invisible and is brought up by OnFocused.
  if (titleCanvasGroup) titleCanvasGroup->SetAlpha(0.0f);
}

void WorldSelectionItem::Initialize(const game::WorldInfo& info) {
  worldInfo = info;
  if (visualStates) {
    // Initialize runs again at each refresh and the lock state may have changed, so the visuals of
    // the state held until now are turned off before the new one is entered.
    visualStates->SetStateVisualsActive(visualStates->currentState, false);
    visualStates->OnEnterState(info.IsUnlocked() ? "UNLOCKED" : "LOCKED");
  }
  if (completedVisuals) completedVisuals->SetActive(info.IsCompleted());
}

void WorldSelectionItem::OnFocused() {
  isFocused = true;
  if (showTitleOnFocus && titleCanvasGroup) StartFade(1.0f);
}

void WorldSelectionItem::OnUnfocused() {
  isFocused = false;
  if (showTitleOnFocus && titleCanvasGroup) StartFade(0.0f);
}

void WorldSelectionItem::StartFade(float target) {
  // The running fade must be cancelled before its source is replaced; otherwise two fades would
  // write the alpha in turn, pulling towards different targets.
  if (fadeCancellationTokenSource) fadeCancellationTokenSource->Cancel();
  fadeCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  FadeTitle(target, fadeCancellationTokenSource->Token()).Forget();
}

engine::Task<> WorldSelectionItem::FadeTitle(float target, engine::CancellationToken token) {
  if (!titleCanvasGroup) co_return;
  engine::World& w = world();
  // Starts from the present alpha, so a fade that interrupts another continues without a jump. The
  // duration stays the same however short the remaining way is.
  const float start = titleCanvasGroup->alpha();
  const float duration = 1.0f / fadeSpeed;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (token.IsCancellationRequested()) co_return;
    elapsed += w.time().deltaTime;
    // At fadeSpeed 5 the duration is 0.2 seconds; fading from 0 to 1, the alpha is 0.25 after 0.05
    // seconds. The clamp stops a long frame from overshooting.
    titleCanvasGroup->SetAlpha(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    try {
      co_await engine::NextFrame(w, token);
    } catch (const engine::OperationCanceledException&) {
      // Cancellation during the wait ends the fade quietly and leaves the alpha where it is, for
      // the next fade to pick up.
      co_return;
    }
  }
  if (titleCanvasGroup) titleCanvasGroup->SetAlpha(target);
}

void WorldSelectionItem::Pressed() {
  if (sceneLoader == nullptr || saveLoadSystem == nullptr) return;
  // The run is dropped only when a load will follow; a dropped request leaves the save as it was.
  if (gameScene && sceneLoader->CanLoadScene() && saveLoadSystem->GameData) {
    saveLoadSystem->GameData->ActiveRunData = nullptr;
  }
  // The request is passed on in either case, with a null scene when none is assigned.
  sceneLoader->LoadGameplayScene(gameScene.Get());
}

void WorldSelectionItem::OnDestroy() {
  if (!fadeCancellationTokenSource) return;
  // Stops a fade that is still waiting for its next frame, so it does not resume on a destroyed
  // item.
  fadeCancellationTokenSource->Cancel();
  fadeCancellationTokenSource.reset();
}

}  // namespace game
