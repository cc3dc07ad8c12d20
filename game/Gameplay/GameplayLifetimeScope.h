#pragma once

#include "engine/di/LifetimeScope.h"

namespace game {

// The scope of a level scene, a child of the application scope: the level's managers found in its scene, the
// factories behind their interfaces, and one instance per level of each event channel. More managers and
// factories join it as they are built.
class GameplayLifetimeScope : public engine::LifetimeScope {
 public:
  template <class V>
  void Reflect(V& v) {
    engine::LifetimeScope::Reflect(v);
  }

 protected:
  void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
