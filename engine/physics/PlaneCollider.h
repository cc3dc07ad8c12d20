#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An infinite ground plane through its object's position, facing the object's up axis; everything below it
// counts as solid. Meant for static ground.
class PlaneCollider final : public Collider {
 public:
  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
  }
};

}  // namespace engine
