/*
 * Shows or hides the button as the world selection changes and loads a scene when pressed. Each
 * selection event stores the world and calls Refresh; Pressed prefers the override scene to the
 * selected world's own. Pressed does nothing until Inject has supplied both services.
 */
#include "game/UI/PlayLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void PlayLevelButton::Inject(engine::Resolver& resolver) {
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  if (resolver.isChecking()) return;
  sceneLoader = &loader;
  saveLoadSystem = &save;
}

void PlayLevelButton::Awake() {
  // Subscribed until OnDestroy rather than only while active: Refresh deactivates this very
  // object, which must still hear the next selection to show itself again.
  if (worldSelection) worldSelection->onWorldSelected.Add(this, &PlayLevelButton::OnWorldSelected);
  Refresh();
}

void PlayLevelButton::OnDestroy() {
  if (worldSelection) worldSelection->onWorldSelected.Remove(this, &PlayLevelButton::OnWorldSelected);
}

void PlayLevelButton::OnWorldSelected(WorldSelectionItem* world) {
  selectedWorld.Reset(world);
  Refresh();
}

void PlayLevelButton::Refresh() { gameObject().SetActive(selectedWorld && selectedWorld->Info().IsUnlocked()); }

void PlayLevelButton::Pressed() {
  if (sceneLoader == nullptr || saveLoadSystem == nullptr) return;
  GameSceneSO* scene =
      gameSceneOverride ? gameSceneOverride.Get() : (selectedWorld ? selectedWorld->GameScene() : nullptr);
  // The run is dropped only when a load will follow.
  if (scene != nullptr && sceneLoader->CanLoadScene() && saveLoadSystem->GameData) {
    saveLoadSystem->GameData->ActiveRunData = nullptr;
  }
  if (scene == nullptr) return;
  sceneLoader->LoadGameplayScene(scene);
}

}  // namespace game
