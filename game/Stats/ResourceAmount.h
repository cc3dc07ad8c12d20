#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"

namespace game {

// A resource kind with an amount, as editor data.
class ResourceAmount {
 public:
  engine::AssetRef<ResourceId> id;
  int amount = 0;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("amount", amount);
  }
};

}  // namespace game
