#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"

namespace game {

// A resource kind and a number of units, as editor data: the shared fields of a cost line (Resource), a loot
// line (ResourceDrop) and a plain amount (ResourceAmount). An aggregate, so `Resource{&wood, 5}` still works.
struct ResourceQuantity {
  engine::AssetRef<ResourceId> id;
  int amount = 0;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("amount", amount);
  }
};

}  // namespace game
