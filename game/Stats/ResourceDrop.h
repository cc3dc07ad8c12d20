#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"

namespace game {

// One loot line of a character's base stats, turned into ground drops when the character dies.
class ResourceDrop {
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
