#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderBody;
}

enum class ColliderShapeType { Box, Sphere, Capsule, Mesh, Plane };

// A collider's shape in its object's local space, before the object's scale. Capsules run along `direction`
// (0 = X, 1 = Y, 2 = Z); `height` includes both caps. Meshes point at the collider's own vertex data.
struct ColliderGeometry {
  ColliderShapeType type = ColliderShapeType::Box;
  Vector3 center{0.0f, 0.0f, 0.0f};
  Vector3 size{1.0f, 1.0f, 1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  // Upright shapes (the character controller) ignore the object's rotation.
  bool ignoreRotation = false;
  const std::vector<Vector3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
};

// Base of every collider. Registers with the world's PhysicsWorld while enabled and active; its layer is
// its object's layer. A collider is static unless a Rigidbody or CharacterController sits on its object or
// an ancestor (resolved when it is enabled, and again when such a component is enabled or disabled).
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // The Rigidbody this collider moves with (its object's or the nearest ancestor's), or nullptr.
  Rigidbody* attachedRigidbody() const;

  // The point on this collider nearest to `point`, from the current Transform; `point` itself when it is
  // inside. Meshes and planes are surfaces (a plane's solid side is below it).
  Vector3 ClosestPoint(const Vector3& point) const;
  // World axis-aligned bounds from the current Transform; false for an unbounded plane.
  bool GetWorldBounds(Vector3& min, Vector3& max) const;

  virtual ColliderGeometry geometry() const = 0;
  ColliderShapeType shapeType() const { return geometry().type; }
  // Registered with the physics world right now (enabled and active).
  bool isRegistered() const { return body_ != nullptr; }

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger_);
  }

 protected:
  Collider() = default;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Subclasses call this after changing their geometry so the physics world rebuilds the shape.
  void NotifyGeometryChanged();

 private:
  friend class PhysicsWorld;
  friend class CharacterController;

  void Unregister(bool destroying);

  PhysicsWorld* physics_ = nullptr;
  detail::ColliderBody* body_ = nullptr;
  bool isTrigger_ = false;
};

}  // namespace engine
