#pragma once

#include <string>

#include "game/Stats/ResourceQuantity.h"

namespace game {

// One cost line: a resource kind and a number of units.
struct Resource : ResourceQuantity {
  // The wallet key: the id's value ("" without an id, which no wallet holds).
  const std::string& Key() const;
};

}  // namespace game
