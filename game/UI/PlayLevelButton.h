/*
 * Holds what a play button needs between events: the selection it listens to, an optional scene
 * that takes precedence, the last world reported and two borrowed services.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Managers/GameSceneSO.h"
#include "game/UI/WorldSelection.h"

namespace game {

class ISceneLoader;
class SaveLoadSystem;

// Plays the focused world (or the override scene); shown only while an unlocked world is focused.
class PlayLevelButton : public engine::Component {
 public:
  engine::Ref<WorldSelection> worldSelection;
  engine::AssetRef<GameSceneSO> gameSceneOverride;
  // Filled by selection events and left out of Reflect; while it is empty, Refresh hides the
  // button.
  engine::Ref<WorldSelectionItem> selectedWorld;

  void Inject(engine::Resolver& resolver) override;
  void Pressed();

  template <class V>
  void Reflect(V& v) {
    v("worldSelection", worldSelection);
    v("gameSceneOverride", gameSceneOverride);
    v.Method("Pressed", &PlayLevelButton::Pressed);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWorldSelected(WorldSelectionItem* world);
  void Refresh();

  // Null until a non-checking injection.
  ISceneLoader* sceneLoader = nullptr;
  SaveLoadSystem* saveLoadSystem = nullptr;
};

}  // namespace game
