#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/AssetRef.h"
#include "engine/scenes/SceneReference.h"
#include "game/Managers/DescriptionBaseSO.h"

namespace game {

// A content scene (the main menu or a world). The scene reference keeps the handle of its last load as
// run-time state, which is how the scene loader unloads it again.
class GameSceneSO : public DescriptionBaseSO {
 public:
  engine::SceneReference sceneReference;
  std::string worldName;
  engine::AssetRef<engine::AudioClip> music;
  std::string sceneID;
  int worldIndex = 0;

  const std::string& WorldName() const { return worldName; }
  engine::AudioClip* Music() const { return music.Get(); }
  const std::string& SceneID() const { return sceneID; }
  int WorldIndex() const { return worldIndex; }

  template <class V>
  void Reflect(V& v) {
    DescriptionBaseSO::Reflect(v);
    v("sceneReference", sceneReference);
    v("worldName", worldName);
    v("music", music);
    v("sceneID", sceneID);
    v("worldIndex", worldIndex);
  }
};

}  // namespace game
