#pragma once

#include "engine/math/MathTypes.h"
#include "game/Characters/ISoundManager.h"

namespace game::test {

// Counts the sounds asked for and plays none.
class CountingSoundManager : public ISoundManager {
 public:
  engine::AudioSource* PlaySound(engine::AudioClip*, const engine::Vector3&, float, float, bool) override {
    ++played;
    return nullptr;
  }
  engine::AudioSource* PlaySound(engine::AudioClip*, const engine::Vector3&, bool, float, float) override {
    ++played;
    return nullptr;
  }
  int played = 0;
};

}  // namespace game::test
