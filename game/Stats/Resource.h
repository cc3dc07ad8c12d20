#pragma once

#include <string>

#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"

namespace game {

// One cost line: a resource kind and a number of units.
struct Resource {
  engine::AssetRef<ResourceId> id;
  int amount = 0;

  // The wallet key: the id's value ("" without an id, which no wallet holds).
  const std::string& Key() const;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("amount", amount);
  }
};

}  // namespace game
