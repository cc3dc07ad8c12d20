#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"

namespace game {

// Added to every pooled instance when it is made: the template it came from, so it can be released alone.
class PoolReference : public engine::Component {
 public:
  engine::AssetRef<engine::Template> originalPrefab;

  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
