#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Managers/GameSceneSO.h"

namespace game {

// Every content scene of the game and the world a first launch goes to.
class SceneRegistry : public engine::Asset {
 public:
  std::vector<engine::AssetRef<GameSceneSO>> scenes;
  engine::AssetRef<GameSceneSO> starterWorld;

  const std::vector<engine::AssetRef<GameSceneSO>>& Scenes() const { return scenes; }
  // The first scene with that id (exact comparison), or null.
  GameSceneSO* GetSceneByID(std::string_view sceneID) const;
  bool HasScene(std::string_view sceneID) const { return GetSceneByID(sceneID) != nullptr; }
  GameSceneSO* GetWorld1Scene() const { return starterWorld.Get(); }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("scenes", scenes);
    v("starterWorld", starterWorld);
  }
};

}  // namespace game
