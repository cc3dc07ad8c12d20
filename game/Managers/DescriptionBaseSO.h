#pragma once

#include "engine/reflect/Asset.h"

namespace game {

// Base of the described data assets.
class DescriptionBaseSO : public engine::Asset {
 public:
  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
  }
};

}  // namespace game
