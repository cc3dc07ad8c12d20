#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

// Where the world is heard from (the object's position), and the world's master volume.
class AudioListener final : public Component {
 public:
  // Master volume of the world's sound, 0..1 (1 until set).
  static float volume(World& world);
  // Kept within [0, 1].
  static void SetVolume(World& world, float volume);
  // The first enabled listener, or nullptr.
  static AudioListener* Current(World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
