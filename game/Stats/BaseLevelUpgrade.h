#pragma once

#include "game/Stats/IHasLevel.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

// One row of a level table: the level it belongs to and its share of the price of reaching that level.
class BaseLevelUpgrade : public IHasLevel {
 public:
  int level = 0;
  ResourcePrice resourcePrice;

  int Level() const override { return level; }

  template <class V>
  void Reflect(V& v) {
    v("level", level);
    v("resourcePrice", resourcePrice);
  }
};

}  // namespace game
