/*
 * Keeps a body's settings, velocities and waiting force in its own fields and hands them to the
 * simulation when there is one. Setters store the value, limited where needed, and pass it on
 * through physics_, which is null until the first OnEnable. Velocities go straight to the Bullet
 * body behind main_; without one the stored fields answer. Continuous forces gather in
 * pendingForce_ and queue with the physics world, while impulses change the velocity at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ColliderBody.h"

namespace engine {
namespace {

Vector3 FreezeLinear(RigidbodyConstraints c, Vector3 v) {
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
  return v;
}

Vector3 FreezeAngular(RigidbodyConstraints c, Vector3 v) {
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) v.x = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) v.y = 0.0f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) v.z = 0.0f;
  return v;
}

}  // namespace

void Rigidbody::SetMass(float value) {
  // The floor keeps an impulse's division by the mass finite: SetMass(0) stores 0.0001.
  mass_ = std::max(value, 1e-4f);
  PushSettings();
}

void Rigidbody::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  PushSettings();
}

void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  PushSettings();
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  PushSettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints_ = value;
  // With FreezePositionY a stored velocity of (1, 2, 3) becomes (1, 0, 3).
  velocity_ = FreezeLinear(value, velocity_);
  angularVelocity_ = FreezeAngular(value, angularVelocity_);
  PushSettings();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  // Nothing is refreshed while disabled, since OnEnable does it with the new value.
  if (physics_ != nullptr && isActiveAndEnabled()) physics_->RefreshAttachments(gameObject());
}

Vector3 Rigidbody::velocity() const {
  // The simulation changes the live velocity, so velocity_ may lag behind while a body exists.
  if (main_ != nullptr && main_->body) return detail::FromBt(main_->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
  velocity_ = FreezeLinear(constraints_, value);
  if (main_ != nullptr && main_->body) {
    main_->body->setLinearVelocity(detail::ToBt(velocity_));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay put.
    main_->body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (main_ != nullptr && main_->body) return glm::degrees(detail::FromBt(main_->body->getAngularVelocity()));
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
  angularVelocity_ = FreezeAngular(constraints_, value);
  if (main_ != nullptr && main_->body) {
    main_->body->setAngularVelocity(detail::ToBt(glm::radians(angularVelocity_)));
    main_->body->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      // A disabled body keeps the sum, and OnEnable queues it.
      if (physics_ != nullptr && isActiveAndEnabled()) physics_->QueueForce(*this);
      break;
    case ForceMode::Acceleration:
      // Scaled so that the mass cancels out later: 10 on a mass of 2 adds a force of 20.
      pendingForce_ += force * mass_;
      if (physics_ != nullptr && isActiveAndEnabled()) physics_->QueueForce(*this);
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on a mass of 2 adds 5; SetVelocity drops frozen axes and wakes the body.
      SetVelocity(velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

Rigidbody::~Rigidbody() {
  // The list of pending forces must not keep a body whose memory is about to go.
  if (physics_ != nullptr) physics_->ForgetForce(*this);
}

void Rigidbody::OnEnable() {
  physics_ = &world().Subsystem<PhysicsWorld>();
  physics_->RefreshAttachments(gameObject());
  if (pendingForce_ != Vector3(0.0f)) physics_->QueueForce(*this);
}

void Rigidbody::OnDisable() {
  if (physics_ != nullptr) physics_->ForgetForce(*this);
  // Already unhooked from its colliders when the whole object goes away.
  if (physics_ != nullptr && !gameObject().isBeingDestroyed()) physics_->RefreshAttachments(gameObject());
}

void Rigidbody::PushSettings() {
  if (physics_ != nullptr) physics_->PushRigidbody(*this);
}

}  // namespace engine
