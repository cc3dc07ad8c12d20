/*
 * Finds scenes by a linear search that skips empty references before comparing ids.
 */
#include "game/Managers/SceneRegistry.h"

namespace game {

GameSceneSO* SceneRegistry::GetSceneByID(std::string_view sceneID) const {
  for (const engine::AssetRef<GameSceneSO>& scene : scenes) {
    if (scene && scene->sceneID == sceneID) return scene.Get();
  }
  return nullptr;
}

}  // namespace game
