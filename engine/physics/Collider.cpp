/*
 * Ties a collider's life to the physics world: enabling registers it, while disabling or
 * destroying unregisters it, and shape changes ask for a rebuild. A non-null body_ marks it as
 * registered and guards those later calls. The geometric queries work from the current Transform,
 * so they need no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {

Collider::~Collider() {
  // Normally already gone through OnDisable; a collider torn down without its callbacks still must not
  // leave a body behind.
  if (body_ != nullptr && physics_ != nullptr) physics_->Unregister(*this, true, false);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  NotifyGeometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the body's stored rigidbody is the answer; otherwise the search starts at
  // the own object and climbs, passing over disabled or inactive ones.
  if (body_ != nullptr) return body_->rigidbody;
  for (GameObject* go = &gameObject(); go != nullptr; go = go->parent()) {
    if (auto* rb = go->GetComponent<Rigidbody>(); rb != nullptr && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  const Transform& t = transform();
  const ColliderGeometry g = geometry();
  const detail::WorldShape s = detail::MakeWorldShape(g, t.position(), t.rotation(), t.lossyScale());
  if (s.type == ColliderShapeType::Mesh) return detail::ClosestPointOnMesh(s, g, point);
  return detail::ClosestPointOnShape(s, point);
}

bool Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
  const Transform& t = transform();
  const ColliderGeometry g = geometry();
  return detail::ShapeBounds(detail::MakeWorldShape(g, t.position(), t.rotation(), t.lossyScale()), g, min, max);
}

void Collider::OnEnable() {
  // Must be set before Register, since later calls reach the world through this pointer.
  physics_ = &world().Subsystem<PhysicsWorld>();
  physics_->Register(*this);
}

void Collider::OnDisable() { Unregister(gameObject().isBeingDestroyed()); }

void Collider::OnDestroy() { Unregister(true); }

void Collider::Unregister(bool destroying) {
  if (body_ != nullptr && physics_ != nullptr) physics_->Unregister(*this, destroying);
}

void Collider::NotifyGeometryChanged() {
  // Without a body there is nothing to rebuild; the changed value stays in the component's fields,
  // where geometry() can read it.
  if (body_ != nullptr && physics_ != nullptr) physics_->RebuildCollider(*this);
}

}  // namespace engine
