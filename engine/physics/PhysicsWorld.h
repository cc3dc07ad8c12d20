#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class World;
namespace detail {
struct ColliderBody;
struct PairEvent;
struct PhysicsScene;
struct RaySet;
struct TouchingPair;
}  // namespace detail

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The world's rigid-body simulation and collision queries (over Bullet). Stepped once per fixed step after
// the components' FixedUpdate: moved static and kinematic colliders are pushed from their Transforms first,
// dynamic bodies write their poses back after, then trigger and collision enter/exit messages go to every
// component of both objects, and of the objects of the bodies they move with.
//
// Messages are sent for pairs in colliding layers where at least one side moves (a Rigidbody or a
// CharacterController on the collider's object or an ancestor): trigger messages when either collider is a
// trigger, collision messages for two solid colliders when one side is a dynamic body or a character
// controller. Colliders on one object, or moving with the same body, never pair. A pair counts as touching
// within kContactOffset. Each side's messages go to its collider's object and then, when that is another
// object, to the object of the Rigidbody or CharacterController the collider moves with (a pickup sphere on a
// child reaches the player's root too); each object hears a message once. An exit goes to exactly the objects
// that heard the enter. Messages reach every component of an active object, disabled ones included, and
// callbacks may enable, disable or destroy anything (targets are re-checked before each call). When a
// collider is disabled, deactivated or destroyed its pairs get their exit messages at once (its own
// object's components too, unless that object is going inactive or away); a side never hears an exit for
// an enter it did not hear.
//
// Queries see colliders where they were, and on the layer they had, at the last sync: before each physics
// step, after a CharacterController moves, and on SyncTransforms(). Colliders enabled since the last step are
// read again before every query that follows a change to any Transform or layer, so objects spawned and then
// placed are found where they were put. Code that
// moves existing objects (or changes their layers) and queries before the next step should call
// SyncTransforms() first (or turn on autoSyncTransforms, which syncs everything before every query at a cost
// proportional to the number of colliders). Queries report triggers by default (queriesHitTriggers).
class PhysicsWorld final : public WorldSubsystem {
 public:
  // Largest distance a query travels; larger values, infinity included, are clamped to it. Longer than any
  // level and short enough for Bullet's arithmetic.
  static constexpr float kMaxDistance = 1.0e5f;
  static constexpr float kContactOffset = 0.01f;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return *world_; }

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& value);

  // 32 x 32 symmetric matrix, all true by default. Out-of-range layers are ignored (and read as false).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool value) { autoSyncTransforms_ = value; }
  // Pushes moved Transforms (and layer changes) of registered colliders into the simulation.
  void SyncTransforms();

  // Nearest hit along the ray. Colliders the origin is inside are not reported.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kMaxDistance,
               std::uint32_t layerMask = LayerMask::kEverything,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether the overload above would find a hit, without looking for the nearest. The static colliders of a
  // layer mask are kept apart until one of its layers changes, and Bullet's ray test runs on one only where its
  // answer is not already certain (the segment stays clear of it, or the cast's first step settles it).
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxDistance,
               std::uint32_t layerMask = LayerMask::kEverything,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps; colliders the shape overlaps at its start are not reported.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance = kMaxDistance, std::uint32_t layerMask = LayerMask::kEverything,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The capsule's cap centres are point1 and point2.
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                   RaycastHit& hit, float maxDistance = kMaxDistance, std::uint32_t layerMask = LayerMask::kEverything,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                   float maxDistance = kMaxDistance, std::uint32_t layerMask = LayerMask::kEverything,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, in registration order, written into `results`; returns how many
  // were written (at most results.size()).
  int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                    std::uint32_t layerMask = LayerMask::kEverything,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                       std::uint32_t layerMask = LayerMask::kEverything,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Same as collider.ClosestPoint(point).
  Vector3 ClosestPoint(const Collider& collider, const Vector3& point) const;

  // Triangles of the enabled static solid colliders on `layerMask`, in world space (navigation baking).
  // Planes are cut to [clipMin, clipMax] in X and Z when a clip box is given, else to the other colliders'
  // bounds; a plane with nothing to cut it by is left out.
  void CollectStaticGeometry(std::uint32_t layerMask, std::vector<Vector3>& vertices, std::vector<int>& triangles,
                             const Vector3* clipMin = nullptr, const Vector3* clipMax = nullptr) const;

  int colliderCount() const { return static_cast<int>(bodies_.size()); }

  // One simulation step of dt seconds, then the messages (what the fixed step runs).
  void FixedStep(float fixedDeltaTime) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  void Register(Collider& collider);
  // Without `notify` the pairs end silently (a collider torn down without its callbacks).
  void Unregister(Collider& collider, bool destroying, bool notify = true);
  void RebuildCollider(Collider& collider);
  void RefreshAttachments(GameObject& root);
  void PushRigidbody(Rigidbody& rigidbody);
  // Rigidbodies with a continuous force waiting for the next step, so the step need not look at every body.
  void QueueForce(Rigidbody& rigidbody);
  void ForgetForce(Rigidbody& rigidbody);

  void SyncIfAuto();
  void SyncBody(detail::ColliderBody& body);
  detail::RaySet& RaySetFor(std::uint32_t layerMask, bool hitTriggers);
  void ReaddAll();
  bool ShouldHitTriggers(QueryTriggerInteraction triggers) const;
  // After each step: which pairs touch now, then exits for those that stopped, then enters for the new ones.
  void TrackContacts();
  // Into touching_: the touching pairs the table does not have as they are; the others get their step stamped.
  void GatherTouchingPairs(std::uint64_t step);
  // Enters for touching_, in key order after the exits already in `events`.
  void BeginTouchingPairs(std::uint64_t step, std::vector<detail::PairEvent>& events);
  void DeliverPairEvents(std::vector<detail::PairEvent>& events);
  void DeliverEnter(detail::PairEvent& event);
  void DeliverExit(detail::PairEvent& event);

  World* world_;
  std::unique_ptr<detail::PhysicsScene> scene_;
  std::vector<std::unique_ptr<detail::ColliderBody>> bodies_;
  // Enabled since the last full sync; read before a query unless nothing moved since they were last read.
  std::vector<detail::ColliderBody*> recent_;
  bool recentRead_ = false;
  std::uint64_t recentReadVersion_ = 0;
  std::vector<Rigidbody*> forced_;
  std::array<std::uint32_t, LayerMask::kLayerCount> layerMatrix_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = false;
  bool filtersDirty_ = false;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t stepCount_ = 0;
  // Counts changes that can change how two colliders pair (rebuilds, layers, the matrix), so a step trusts a
  // known pair's type while it holds.
  std::uint32_t classifyEpoch_ = 0;
  // Kept between steps for their capacity.
  std::vector<detail::TouchingPair> touching_;
  std::vector<detail::PairEvent> stepEvents_;
};

}  // namespace engine
