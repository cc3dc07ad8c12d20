#pragma once

#include "engine/assets/TemplateRef.h"
#include "game/Characters/EnemyController.h"

namespace game {

// One entry of a wave: `amount` enemies of one template, spawned together.
struct EnemySpawn {
  engine::TemplateRef<EnemyController> enemy;
  int amount = 1;
  // Seconds after the wave's start, before the config's global delay is added.
  float entranceTime = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("enemy", enemy);
    v("amount", amount);
    v("entranceTime", entranceTime);
  }
};

}  // namespace game
