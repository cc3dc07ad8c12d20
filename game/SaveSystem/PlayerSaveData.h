#pragma once

namespace game {

// The player's level and experience.
class PlayerSaveData {
 public:
  int currentLevel = 0;
  int currentExperience = 0;

  PlayerSaveData() = default;
  // The player controller passes its stats' current level and experience.
  PlayerSaveData(int currentLevel, int currentExperience)
      : currentLevel(currentLevel), currentExperience(currentExperience) {}

  template <class V>
  void Reflect(V& v) {
    v("currentLevel", currentLevel);
    v("currentExperience", currentExperience);
  }
};

}  // namespace game
