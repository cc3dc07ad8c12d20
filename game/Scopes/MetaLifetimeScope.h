#pragma once

#include "engine/di/LifetimeScope.h"

namespace game {

// The main menu's scope: nothing of its own, so the menu resolves everything from the application scope.
class MetaLifetimeScope : public engine::LifetimeScope {
 public:
  template <class V>
  void Reflect(V& v) {
    engine::LifetimeScope::Reflect(v);
  }
};

}  // namespace game
