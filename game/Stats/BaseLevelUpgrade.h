#pragma once

#include <string>
#include <type_traits>

#include "game/Stats/IHasLevel.h"
#include "game/Stats/ResourcePrice.h"

namespace engine {
class JsonReader;
}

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

 protected:
  // Rows whose level-up applies a stat-upgrade asset must name one: a row without it is refused at load
  // rather than found missing at a level-up.
  template <class V, class Ref>
  static void RequireStatUpgrade(V& v, const Ref& statUpgrade) {
    if constexpr (std::is_same_v<V, engine::JsonReader>) {
      if (!statUpgrade) {
        V::Fail(v.context(), v.path().empty() ? std::string("statUpgrade") : v.path() + ".statUpgrade",
                "a level row needs its stat-upgrade asset");
      }
    }
  }
};

}  // namespace game
