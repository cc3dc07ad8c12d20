#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (0 = X, 1 = Y, 2 = Z); `height` is the full length including both caps and
// is never less than twice the radius.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
  }

 private:
  Vector3 center_{0.0f, 0.0f, 0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
