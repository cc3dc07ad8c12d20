#pragma once

#include <vector>

#include "engine/reflect/Asset.h"

namespace game {

// Experience needed per tower level, as authored; the game reads levels from the level tables instead.
class ExperienceRequirementsSO : public engine::Asset {
 public:
  std::vector<int> requirements;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("requirements", requirements);
  }
};

}  // namespace game
