/*
 * Declares a world entry that combines editor-assigned visuals, a level asset and runtime state.
 * The list calls Initialize with the computed unlock state, the focus callbacks start title fades,
 * and Pressed uses the injected services to start the level.
 */
#pragma once

#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Managers/GameSceneSO.h"
#include "game/UI/ISnappable.h"
#include "game/UI/WorldInfo.h"
#include "game/Utility/VisualStates.h"

namespace game {

class ISceneLoader;
class SaveLoadSystem;

// One world of the main menu's list: its name, a locked or unlocked look and a completed mark.
class WorldSelectionItem : public engine::Component, public ISnappable {
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> worldImage;
  engine::Ref<engine::CanvasGroup> titleCanvasGroup;
  engine::Ref<VisualStates> visualStates;
  engine::Ref<engine::GameObject> completedVisuals;
  // Full fades per second: 5 makes a fade last 1 / 5 = 0.2 seconds.
  float fadeSpeed = 5.0f;
  // When off, focus changes start no fade, and a title in titleCanvasGroup stays at the zero alpha
  // set in Awake.
  bool showTitleOnFocus = true;
  // Supplies the title and the level to load; its sceneID is what the list looks up among the
  // cleared levels. Without it the world never counts as completed.
  engine::AssetRef<GameSceneSO> gameScene;
  // Locked and not completed until the first Initialize.
  game::WorldInfo worldInfo;
  bool isFocused = false;
  // Belongs to the most recent fade and is null before the first one. It is kept after a fade
  // finishes, so a non-null value does not mean that one is running.
  std::unique_ptr<engine::CancellationTokenSource> fadeCancellationTokenSource;

  GameSceneSO* GameScene() const { return gameScene.Get(); }
  const game::WorldInfo& Info() const { return worldInfo; }

  void Inject(engine::Resolver& resolver) override;
  void Initialize(const game::WorldInfo& info);
  void OnFocused() override;
  void OnUnfocused() override;
  bool IsFocused() const { return isFocused; }
  // Starts a fresh run of this world. Locking is the look's business: a locked look covers the button.
  void Pressed();

  // worldInfo, isFocused and the fade source are left out because they are runtime state, set by
  // Initialize and the focus calls.
  template <class V>
  void Reflect(V& v) {
    v("titleText", titleText);
    v("worldImage", worldImage);
    v("titleCanvasGroup", titleCanvasGroup);
    v("visualStates", visualStates);
    v("completedVisuals", completedVisuals);
    v("fadeSpeed", fadeSpeed);
    v("showTitleOnFocus", showTitleOnFocus);
    v("gameScene", gameScene);
    v.Method("Pressed", &WorldSelectionItem::Pressed);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartFade(float target);
  engine::Task<> FadeTitle(float target, engine::CancellationToken token);

  // Neither service is owned. Both stay null until a real injection, and Pressed does nothing
  // while either is missing.
  ISceneLoader* sceneLoader = nullptr;
  SaveLoadSystem* saveLoadSystem = nullptr;
};

}  // namespace game
