#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgrade.h"

namespace engine {
class JsonReader;
}

namespace game {

// A level-table row whose level-up applies a stat-upgrade asset (TUpgrade, a BaseStatUpgradeSO).
template <class TUpgrade>
class StatLevelUpgrade : public BaseLevelUpgrade {
 public:
  engine::AssetRef<TUpgrade> statUpgrade;

  template <class V>
  void Reflect(V& v) {
    ReflectRow(v);
    RequireStatUpgrade(v);
  }

 protected:
  // The fields of the row, without the check: a row with more fields reflects them between the two.
  template <class V>
  void ReflectRow(V& v) {
    BaseLevelUpgrade::Reflect(v);
    v("statUpgrade", statUpgrade);
  }

  // A row without its stat-upgrade asset is refused at load rather than found missing at a level-up.
  template <class V>
  void RequireStatUpgrade(V& v) const {
    if constexpr (std::is_same_v<V, engine::JsonReader>) {
      if (!statUpgrade) {
        V::Fail(v.context(), v.path().empty() ? std::string("statUpgrade") : v.path() + ".statUpgrade",
                "a level row needs its stat-upgrade asset");
      }
    }
  }
};

}  // namespace game
