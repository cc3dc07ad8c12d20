/*
 * Moves an upright capsule through a Bullet world by sweeping it along the requested motion. Move
 * first pushes the capsule out of overlaps, then MoveOnce runs Slide up, across and down, and
 * Slide calls Sweep to find the next obstacle. One ObstacleFilter decides what counts as solid for
 * both the sweeps and the overlap test. Flags and ground normal gather on ControllerMotion and
 * return through MoveResult. Move then writes the end position to the Transform and the physics
 * body, and the flags it stores decide whether the next Move may climb steps.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
namespace {

using detail::BodyOf;
using detail::ColliderBody;
using detail::FromBt;
using detail::ToBt;

// Bounds the sweeps in one Slide; motion still left after the last one is dropped, so a tight
// corner costs distance rather than time.
constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-6f;
// Normals pointing down more steeply than this are ceilings.
constexpr float kCeilingY = -0.1f;

// What the capsule may bump into: solid colliders of colliding layers that do not move with it.
struct ObstacleFilter {
  const PhysicsWorld* physics = nullptr;
  const ColliderBody* self = nullptr;

  // Colliders that share the capsule's mover or object are skipped, so a character is not blocked
  // by its own parts. The null test on the mover matters: without it, a capsule with no mover
  // would match every collider that has none.
  bool Accepts(const ColliderBody* b) const {
    if (b == nullptr || b == self || b->isTrigger || b->collider == nullptr) return false;
    if (b->mover != nullptr && b->mover == self->mover) return false;
    if (b->object == self->object) return false;
    return physics->GetLayerCollision(self->syncedLayer, b->syncedLayer);
  }
  bool Accepts(const btBroadphaseProxy* proxy) const {
    return Accepts(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
};

struct SweepHit {
  bool hit = false;
  float distance = 0.0f;
  Vector3 normal{0.0f, 1.0f, 0.0f};
};

struct ObstacleSweep final : btCollisionWorld::ClosestConvexResultCallback {
  ObstacleSweep(const btVector3& from, const btVector3& to, const ObstacleFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  // Returning the closest fraction so far leaves the search unchanged, so a rejected contact does
  // not hide an obstacle further on. Moving along +X over a floor with normal +Y gives a dot
  // product of 0 and the floor is passed over; a wall facing -X gives -1 and counts.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? result.m_hitNormalLocal
                            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Surfaces we are leaving or sliding along (touching at the start, within the skin) do not stop us.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }
  const ObstacleFilter& filter;
  btVector3 direction;
};

// Adds up normal times depth over the contacts of one test, giving Depenetrate a single push.
// Contacts no deeper than 1e-4 are left out, so mere touching leaves count at zero and ends its
// loop.
struct PenetrationProbe final : btCollisionWorld::ContactResultCallback {
  PenetrationProbe(const btCollisionObject* p, const ObstacleFilter& f) : probe(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    // Bullet's normal points from the second object to the first.
    const Vector3 n = FromBt(w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    push += n * depth;
    ++count;
    return 0;
  }
  const btCollisionObject* probe;
  const ObstacleFilter& filter;
  Vector3 push{0.0f, 0.0f, 0.0f};
  int count = 0;
};

enum class Pass { Up, Side, Down };

// Sweep-and-slide of one upright capsule.
class ControllerMotion {
 public:
  ControllerMotion(btDiscreteDynamicsWorld& world, const ObstacleFilter& filter, const btConvexShape& shape, float skin,
                   float cosSlopeLimit)
      : world_(world), filter_(filter), shape_(shape), skin_(skin), cosLimit_(cosSlopeLimit) {}

  // Gathered across the passes of one move; Slide only adds to flags and landed, and MoveOnce
  // clears them. groundNormal has meaning only while landed is true.
  CollisionFlags flags = CollisionFlags::None;
  bool landed = false;
  Vector3 groundNormal{0.0f, 1.0f, 0.0f};

  // Compares the normal's upward part with the cosine of the limit: at 45 degrees the limit is
  // about 0.707, so a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not.
  bool Walkable(const Vector3& n) const { return n.y >= cosLimit_ - 1e-4f; }

  SweepHit Sweep(const Vector3& from, const Vector3& delta) const {
    SweepHit out;
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from + delta);
    ObstacleSweep callback(a, b, filter_);
    world_.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), a),
                           btTransform(btQuaternion::getIdentity(), b), callback);
    if (!callback.hasHit()) return out;
    out.hit = true;
    out.distance = callback.m_closestHitFraction * glm::length(delta);
    const btScalar len = callback.m_hitNormalWorld.length();
    out.normal = len > 0 ? FromBt(callback.m_hitNormalWorld / len) : Vector3(0.0f, 1.0f, 0.0f);
    return out;
  }

  // Pushes the capsule out of anything it starts inside (moved bodies, teleports).
  Vector3 Depenetrate(Vector3 position) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    // Leaving one collider can push the capsule into another, so the test is repeated from the new
    // position, up to four times.
    for (int i = 0; i < 4; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
      PenetrationProbe contacts(&probe, filter_);
      world_.contactTest(&probe, contacts);
      if (contacts.count == 0) break;
      position += contacts.push;
    }
    return position;
  }

  // Advances to the first obstacle, removes the part of the remaining motion that runs into it,
  // and sweeps again with what is left. The pass decides which flag a hit sets and whether sliding
  // goes on.
  Vector3 Slide(Vector3 position, const Vector3& motion, Pass pass) {
    Vector3 remaining = motion;
    Vector3 previous(0.0f);
    bool hasPrevious = false;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = glm::length(remaining);
      if (length < kMinMove) break;
      const Vector3 dir = remaining / length;
      // The sweep looks one skin width further than the motion, so a surface just past the end
      // still keeps its gap. With length 0.5 and skin 0.01 it covers 0.51; a hit at 0.3 gives a
      // travel of 0.29 and leaves 0.21 to slide.
      const SweepHit hit = Sweep(position, dir * (length + skin_));
      if (!hit.hit) {
        position += remaining;
        break;
      }
      const float travel = std::clamp(hit.distance - skin_, 0.0f, length);
      position += dir * travel;
      remaining = dir * (length - travel);
      const Vector3 n = hit.normal;
      const bool walkable = Walkable(n);
      if (n.y < kCeilingY) {
        flags |= CollisionFlags::Above;
      } else if (pass == Pass::Down && n.y > 1e-3f) {
        flags |= CollisionFlags::Below;
        landed = true;
        groundNormal = n;
        if (walkable) break;  // standing: the rest of the fall is absorbed
      } else if (pass == Pass::Side && walkable) {
        // A walkable slope met while moving across counts as ground, and its unflattened plane
        // lets the slide carry the capsule up it.
        flags |= CollisionFlags::Below;
      } else {
        flags |= CollisionFlags::Sides;
      }
      if (pass == Pass::Up) break;
      Vector3 plane = n;
      if (pass == Pass::Side && !walkable) {
        // Steep surfaces act as vertical walls: sliding never climbs them.
        plane.y = 0.0f;
        const float horizontal = glm::length(plane);
        // A flat ceiling has no horizontal part to slide along, and dividing by its near-zero
        // length would blow up.
        if (horizontal < 1e-4f) break;
        plane /= horizontal;
      }
      remaining -= plane * glm::dot(remaining, plane);
      if (hasPrevious && glm::dot(remaining, previous) < 0.0f) {
        // Wedged between two planes: follow their crease.
        Vector3 crease = glm::cross(previous, plane);
        const float creaseLength = glm::length(crease);
        if (creaseLength < 1e-4f) break;
        crease /= creaseLength;
        remaining = crease * glm::dot(remaining, crease);
      }
      previous = plane;
      hasPrevious = true;
    }
    return position;
  }

 private:
  btDiscreteDynamicsWorld& world_;
  const ObstacleFilter& filter_;
  const btConvexShape& shape_;
  float skin_;
  float cosLimit_;
};

struct MoveResult {
  Vector3 position;
  CollisionFlags flags = CollisionFlags::None;
  bool landed = false;
  Vector3 groundNormal{0.0f, 1.0f, 0.0f};
};

// Up by the climb allowance (and any upward motion), across, then down by what was climbed plus any
// downward motion.
MoveResult MoveOnce(ControllerMotion& motion, const Vector3& start, const Vector3& delta, float stepUp) {
  // Move may run this twice on the same ControllerMotion, so results of the first attempt must not
  // leak into the second.
  motion.flags = CollisionFlags::None;
  motion.landed = false;
  Vector3 position = start;
  const float rise = std::max(delta.y, 0.0f);
  float climbed = 0.0f;
  if (rise + stepUp > 0.0f) {
    const Vector3 before = position;
    position = motion.Slide(position, Vector3(0.0f, rise + stepUp, 0.0f), Pass::Up);
    // Only the height gained beyond the requested rise is taken back on the way down. With rise
    // 0.5 and stepUp 0.3 in free space the capsule goes up 0.8 and climbed is 0.3, so the upward
    // motion itself survives; a low ceiling makes climbed smaller.
    climbed = std::max(0.0f, position.y - before.y - rise);
    // Probing for a step is not a collision of the move itself.
    if (rise <= 0.0f) motion.flags = CollisionFlags::None;
  }
  position = motion.Slide(position, Vector3(delta.x, 0.0f, delta.z), Pass::Side);
  const float fall = std::max(-delta.y, 0.0f) + climbed;
  if (fall > 0.0f) position = motion.Slide(position, Vector3(0.0f, -fall, 0.0f), Pass::Down);
  return {position, motion.flags, motion.landed, motion.groundNormal};
}

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (body_ == nullptr || physics_ == nullptr) {
    Log::Error("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  // The second test catches NaN, for which both comparisons are false. An early return here keeps
  // the stored flags and velocity of the previous Move.
  if (glm::length(motion) < minMoveDistance_ || !(glm::dot(motion, motion) >= 0.0f)) return CollisionFlags::None;
  PhysicsWorld& physics = *physics_;
  physics.SyncIfAuto();
  ColliderBody& self = *body_;
  if (!self.body) return CollisionFlags::None;

  Transform& t = transform();
  const Vector3 start = t.position();
  // Distance from the object's position to the capsule's centre as last synced. It is added before
  // the sweep and subtracted after it, so the sweep works on the centre and the Transform on its
  // own origin.
  const Vector3 offset = self.world.position - self.syncedPosition;
  const auto& shape = static_cast<const btConvexShape&>(*self.shape);
  const ObstacleFilter filter{&physics, &self};
  const float cosLimit = std::cos(glm::radians(std::clamp(shape_.maxSlope, 0.0f, 90.0f)));
  ControllerMotion sweeper(physics.scene_->world, filter, shape, skinWidth_, cosLimit);

  const Vector3 capsuleStart = sweeper.Depenetrate(start + offset);
  const bool moveAcross = motion.x * motion.x + motion.z * motion.z > 1e-12f;
  // isGrounded still reports the previous Move here, as the flags are replaced further down. A
  // capsule in the air, or one moving straight up or down, gets no step allowance.
  const float stepUp = isGrounded() && moveAcross ? shape_.maxClimb : 0.0f;
  MoveResult result = MoveOnce(sweeper, capsuleStart, motion, stepUp);
  // A climb that ends on a surface too steep to stand on is not a step.
  if (stepUp > 0.0f && result.landed && !sweeper.Walkable(result.groundNormal) &&
      result.position.y > capsuleStart.y + std::max(motion.y, 0.0f) + 1e-4f) {
    result = MoveOnce(sweeper, capsuleStart, motion, 0.0f);
  }

  const Vector3 end = result.position - offset;
  t.SetPosition(end);
  collisionFlags_ = result.flags;
  const float dt = world().time().deltaTime;
  // Measured from the Transform's position before overlaps were resolved, so a push out of a
  // collider counts too. A zero delta time gives zero velocity instead of a division by zero.
  velocity_ = dt > 0.0f ? (end - start) / dt : Vector3(0.0f);

  // Keep the simulation and later queries in step with where the capsule now is.
  self.syncedPosition = t.position();
  self.syncedRotation = t.rotation();
  // The next Move derives its offset from this shape and syncedPosition, so both must be updated
  // together.
  self.world = detail::MakeWorldShape(geometry(), self.syncedPosition, self.syncedRotation, self.syncedScale);
  self.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(self.world.position)));
  if (self.inWorld) physics.scene_->world.updateSingleAabb(self.body.get());
  return collisionFlags_;
}

void CharacterController::SetCenter(const Vector3& value) {
  center_ = value;
  NotifyGeometryChanged();
}

void CharacterController::SetHeight(float value) {
  shape_.height = std::max(value, 0.0f);
  NotifyGeometryChanged();
}

void CharacterController::SetRadius(float value) {
  shape_.radius = std::max(value, 0.0f);
  NotifyGeometryChanged();
}

// Fixed to the Y axis and flagged to ignore rotation, which matches the identity rotation used by
// the sweeps and the body transform in Move.
ColliderGeometry CharacterController::geometry() const {
  ColliderGeometry g;
  g.type = ColliderShapeType::Capsule;
  g.center = center_;
  g.radius = shape_.radius;
  g.height = shape_.height;
  g.direction = 1;
  g.ignoreRotation = true;
  return g;
}

}  // namespace engine
