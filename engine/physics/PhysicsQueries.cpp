/*
 * Answers ray, sweep and overlap questions against the Bullet world. A query first rejects input
 * that can hit nothing, then brings the bodies up to date through SyncIfAuto, and then runs a
 * Bullet test whose callback asks a QueryFilter which colliders count. Sweeps collect what they
 * overlap at the start and exclude it before moving. The yes-or-no Raycast takes another path: it
 * walks a cached RaySet and stops at the first hit. The cached sets and the scratch list live in
 * the scene and are shared between calls.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/RaySet.h"

namespace engine {
namespace {

using detail::BodyOf;
using detail::ColliderBody;
using detail::FromBt;
using detail::ToBt;

// Layer mask, triggers and colliders left out of one query.
struct QueryFilter {
  std::uint32_t layerMask = LayerMask::kEverything;
  bool hitTriggers = true;
  // Borrowed, so the list must outlive the query; null leaves nothing out.
  const std::vector<const ColliderBody*>* excluded = nullptr;

  // Reads only the Bullet object, which the broad phase has in hand: the layer as of the last sync is its user
  // index, and triggers have no contact response.
  bool Accepts(const btCollisionObject* object) const {
    // An object without a user pointer has no ColliderBody behind it and could not be reported as
    // a collider.
    if (object == nullptr || object->getUserPointer() == nullptr) return false;
    if (!LayerMask::Contains(layerMask, object->getUserIndex())) return false;
    // The flag test is skipped when triggers are wanted, so triggers and solid colliders then pass
    // alike.
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) return false;
    if (excluded != nullptr && std::find(excluded->begin(), excluded->end(), BodyOf(object)) != excluded->end()) {
      return false;
    }
    return true;
  }
  bool Accepts(const btBroadphaseProxy* proxy) const {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

// Normalises the direction and clamps the distance; false when there is nothing to cast.
bool PrepareCast(const Vector3& direction, float maxDistance, Vector3& unit, float& distance) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that a NaN length fails too. An infinite maxDistance passes
  // and is cut to kMaxDistance below, which keeps the end point of the cast finite.
  if (!(length > 1e-6f) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return false;
  unit = direction / length;
  distance = std::min(maxDistance, PhysicsWorld::kMaxDistance);
  return true;
}

// Keeps the nearest accepted hit along a ray. The filter is held by reference, so it has to live
// as long as the callback.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f, const Vector3& o)
      : ClosestRayResultCallback(from, to), filter(f), origin(o) {
    // The default sub-simplex cast is off by up to a centimetre on capsules.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Used when the static colliders were already tested from the ray set; kinematic bodies do not
    // carry the static flag and stay in.
    if (movingOnly && static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticObject()) return false;
    return filter.Accepts(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Handing back the current closest fraction without recording anything lets the ray go on to
    // colliders behind this one.
    const ColliderBody* b = BodyOf(result.m_collisionObject);
    // A ray that starts inside a collider does not report it.
    if (b != nullptr && detail::ContainsPoint(b->world, origin)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const QueryFilter& filter;
  Vector3 origin;
  // Static colliders answered elsewhere.
  bool movingOnly = false;
};

// Moving colliders a yes-or-no ray tests one by one; more than this and the broad phase walks them.
constexpr std::size_t kMoversTestedInTurn = 16;
// One cached set belongs to one pair of layer mask and trigger choice; a ninth combination takes
// the place of the least recently used.
constexpr std::size_t kRaySetsKept = 8;

// Keeps the nearest accepted hit of a moving convex shape. Changes made to the filter after
// construction still count, since it is held by reference.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  const QueryFilter& filter;
};

// Every accepted collider the probe object penetrates or touches.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* p, const QueryFilter& f) : probe(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are still apart; a positive distance is a gap, zero is a
    // touch and a negative value is penetration.
    if (cp.getDistance() > 0) return 0;
    // The probe can be on either side of the reported pair, so the other side is found by
    // comparing with it.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    const ColliderBody* b = BodyOf(other);
    // One collider can yield several contact points, and it is listed once.
    if (b != nullptr && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
    return 0;
  }
  const btCollisionObject* probe;
  const QueryFilter& filter;
  std::vector<const ColliderBody*> found;
};

// Nearest distance from a point to the triangles of a mesh inside a box.
struct NearestTriangle final : btTriangleCallback {
  explicit NearestTriangle(const Vector3& p) : point(p) {}
  void processTriangle(btVector3* t, int, int) override {
    const Vector3 q = detail::ClosestPointOnTriangle(point, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
    const float d = glm::dot(q - point, q - point);
    // `best` is a squared distance, which spares the root; the starting -1 means that no triangle
    // has been seen.
    if (best < 0.0f || d < best) best = d;
  }
  Vector3 point;
  float best = -1.0f;
};

// The exact test behind the broad phase's box test. Distances are compared squared, and a distance
// equal to the radius counts as touching.
bool SphereTouches(const ColliderBody& b, const Vector3& center, float radius) {
  const detail::WorldShape& shape = b.world;
  // An unturned box needs no turning into its frame and back; the arithmetic is the general case's.
  if (shape.type == ColliderShapeType::Box && shape.rotation == Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
    const Vector3 local = center - shape.position;
    const Vector3 clamped = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
    // Clamping changed nothing, so the centre lies inside the box or on its surface and the radius
    // no longer matters. For half extents of 1, a centre at x = 3 clamps to 1 and needs a radius
    // of at least 2.
    if (clamped == local) return true;
    const Vector3 q = shape.position + clamped;
    return glm::dot(q - center, q - center) <= radius * radius;
  }
  if (b.world.type == ColliderShapeType::Mesh) {
    const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(b.shape.get());
    // A mesh without a valid triangle gets no shape and touches nothing.
    if (mesh == nullptr) return false;
    // Mesh vertices are stored scaled, in the object's rotated frame.
    const Vector3 local = glm::inverse(b.world.rotation) * (center - b.world.position);
    NearestTriangle nearest(local);
    // The search box reaches one radius to each side, so a triangle outside it cannot touch the
    // sphere. Triangles in the box's corners may still be too far away, which the comparison below
    // settles.
    mesh->processAllTriangles(&nearest, ToBt(local - Vector3(radius)), ToBt(local + Vector3(radius)));
    return nearest.best >= 0.0f && nearest.best <= radius * radius;
  }
  const Vector3 q = detail::ClosestPointOnShape(b.world, center);
  return glm::dot(q - center, q - center) <= radius * radius;
}

// Accepted colliders touching or inside a sphere, straight from the broad phase's box test.
struct SphereCollector final : btBroadphaseAabbCallback {
  SphereCollector(const QueryFilter& f, const Vector3& c, float r, std::vector<const ColliderBody*>& out)
      : filter(f), center(c), radius(r), found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Returning true keeps the walk going; a rejected collider must not end it.
    if (!filter.Accepts(object)) return true;
    const ColliderBody* b = BodyOf(object);
    if (SphereTouches(*b, center, radius)) found.push_back(b);
    return true;
  }
  const QueryFilter& filter;
  Vector3 center;
  float radius;
  std::vector<const ColliderBody*>& found;
};

// Turns Bullet's result into a RaycastHit. The fraction is relative to the clamped cast length, so
// 0.25 of a 20 unit cast is a distance of 5. A zero normal stays zero instead of being divided by
// its length.
void FillHit(RaycastHit& hit, const btVector3& point, const btVector3& normal, float fraction, float distance,
             const btCollisionObject* object) {
  hit.point = FromBt(point);
  const btScalar length = normal.length();
  hit.normal = length > 0 ? FromBt(normal / length) : Vector3(0.0f);
  hit.distance = fraction * distance;
  const ColliderBody* b = BodyOf(object);
  hit.collider = b != nullptr ? b->collider : nullptr;
}

}  // namespace

// Finds the nearest hit. `hit` is left as it was when the cast is rejected or meets nothing.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir;
  float distance = 0.0f;
  // Checked before the sync, so a cast that cannot hit costs no transform reads.
  if (!PrepareCast(direction, maxDistance, dir, distance)) return false;
  SyncIfAuto();
  QueryFilter filter{layerMask, ShouldHitTriggers(triggers), nullptr};
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  RayCallback callback(from, to, filter, origin);
  scene_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  FillHit(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction, distance,
          callback.m_collisionObject);
  return hit.collider != nullptr;
}

// Tells whether anything is in the way, without saying what. It may therefore return at the first
// hit in any order: cheap static tests first, then movers, then the statics that need Bullet's
// full test.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  Vector3 dir;
  float distance = 0.0f;
  if (!PrepareCast(direction, maxDistance, dir, distance)) return false;
  SyncIfAuto();
  const QueryFilter filter{layerMask, ShouldHitTriggers(triggers), nullptr};
  // The reference points into the scene's list of sets, which the next RaySetFor call may
  // reallocate or reuse.
  detail::RaySet& set = RaySetFor(filter.layerMask, filter.hitTriggers);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  const btTransform fromPose(btQuaternion::getIdentity(), from);
  const btTransform toPose(btQuaternion::getIdentity(), to);
  RayCallback callback(from, to, filter, origin);
  // rayTestSingle does not ask needsCollision, so the objects passed here must already be
  // filtered, as those in the set are. One callback can serve all the tests because the method
  // returns as soon as it holds a hit.
  const auto hits = [&](btCollisionObject* object) {
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                    callback);
    return callback.hasHit();
  };
  // Any hit will do. Most static colliders answer before Bullet's test runs; the ones that cannot wait for the
  // rest, which may find a hit first.
  std::array<const detail::StaticRayEntry*, 16> unsure{};
  // Up to 16 undecided statics are put off; from the seventeenth on they are tested on the spot.
  std::size_t unsureCount = 0;
  const detail::BroadphaseRay broadphase(from, to);
  for (std::size_t i = 0; i < set.statics.size(); ++i) {
    const detail::StaticRayEntry& entry = set.statics[i];
    // A collider whose bounds the ray misses cannot be hit, so this check comes before the
    // costlier ones.
    if (!broadphase.Reaches(*entry.object)) continue;
    const detail::SegmentVerdict verdict = detail::ClassifySegment(set, i, from, to);
    if (verdict == detail::SegmentVerdict::Miss) continue;
    if (verdict == detail::SegmentVerdict::Hit) return true;
    if (unsureCount < unsure.size()) {
      unsure[unsureCount++] = &entry;
      continue;
    }
    if (hits(entry.object)) return true;
  }
  // With 16 movers or fewer they are tested in turn; with 17 the broad phase does the walk,
  // limited to moving bodies because the statics are handled here.
  if (set.movers.size() > kMoversTestedInTurn) {
    callback.movingOnly = true;
    scene_->world.rayTest(from, to, callback);
    if (callback.hasHit()) return true;
  } else {
    for (btCollisionObject* object : set.movers) {
      if (broadphase.Reaches(*object) && hits(object)) return true;
    }
  }
  for (std::size_t i = 0; i < unsureCount; ++i) {
    if (hits(unsure[i]->object)) return true;
  }
  return false;
}

// Returns the colliders a mask and trigger choice accept, split into statics and movers. The set
// is rebuilt when the epoch of its layers has moved on, and otherwise returned as it is.
detail::RaySet& PhysicsWorld::RaySetFor(std::uint32_t layerMask, bool hitTriggers) {
  const QueryFilter filter{layerMask, hitTriggers, nullptr};
  std::vector<detail::RaySet>& sets = scene_->raySets;
  // A running count that orders the sets by last use; the smallest value marks the one to replace.
  const std::uint64_t use = ++scene_->raySetUses;
  auto set = std::find_if(sets.begin(), sets.end(), [&](const detail::RaySet& s) {
    return s.layerMask == filter.layerMask && s.hitTriggers == filter.hitTriggers;
  });
  if (set == sets.end()) {
    if (sets.size() < kRaySetsKept) {
      set = sets.emplace(sets.end());
    } else {
      set = std::min_element(sets.begin(), sets.end(),
                             [](const detail::RaySet& a, const detail::RaySet& b) { return a.lastUse < b.lastUse; });
    }
    set->layerMask = filter.layerMask;
    set->hitTriggers = filter.hitTriggers;
    // A mark for "not built yet": it differs from the current epoch, so the lists of a new or
    // reused set are filled below.
    set->epoch = ~std::uint64_t{0};
  }
  set->lastUse = use;
  const std::uint64_t epoch = scene_->LayersEpoch(filter.layerMask);
  // The world notes a layer change when a collider is rebuilt, removed or relayered, and when a
  // static one moves. A mover's change of pose is not noted, because movers are kept as bare
  // pointers and their pose is read at test time.
  if (set->epoch == epoch) return *set;
  set->epoch = epoch;
  set->statics.clear();
  set->movers.clear();
  set->starts.clear();
  for (const auto& owned : bodies_) {
    ColliderBody& b = *owned;
    // Colliders without a usable shape have no body and are passed over.
    if (!b.inWorld || !b.body || !filter.Accepts(b.body.get())) continue;
    btRigidBody* object = b.body.get();
    if (b.kind != detail::BodyKind::Static) {
      set->movers.push_back(object);
      continue;
    }
    detail::StaticRayEntry& entry = set->statics.emplace_back();
    entry.body = &b;
    entry.object = object;
    const btCollisionShape* shape = object->getCollisionShape();
    entry.convex = shape->isConvex();
    entry.box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    // Pose and size of a box are copied out, so a segment can be judged without touching the
    // Bullet object. The copy stays current because a static collider that moves changes the
    // epoch.
    if (entry.box) {
      const auto* box = static_cast<const btBoxShape*>(shape);
      entry.pose = object->getWorldTransform();
      entry.halfExtents = box->getHalfExtentsWithMargin();
    }
  }
  return *set;
}

// Sweeps a sphere and reports the nearest collider that it does not already overlap at the origin.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  Vector3 dir;
  float distance = 0.0f;
  if (!PrepareCast(direction, maxDistance, dir, distance)) return false;
  SyncIfAuto();
  // A zero or negative radius becomes a tiny sphere, so the sweep always has a volume.
  radius = std::max(radius, 1e-4f);
  QueryFilter filter{layerMask, ShouldHitTriggers(triggers), nullptr};
  // What the sphere overlaps where it starts is left out.
  std::vector<const ColliderBody*> excluded;
  SphereCollector collector(filter, origin, radius, excluded);
  scene_->broadphase.aabbTest(ToBt(origin - Vector3(radius)), ToBt(origin + Vector3(radius)), collector);
  // Hooked in once the list is complete. The sweep sees it because its callback refers to this
  // same filter.
  filter.excluded = &excluded;

  btSphereShape shape(radius);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  SweepCallback callback(from, to, filter);
  btTransform start(btQuaternion::getIdentity(), from);
  btTransform end(btQuaternion::getIdentity(), to);
  scene_->world.convexSweepTest(&shape, start, end, callback);
  if (!callback.hasHit()) return false;
  FillHit(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction, distance,
          callback.m_hitCollisionObject);
  return hit.collider != nullptr;
}

// Sweeps a capsule whose end spheres are centred on the two points, leaving out whatever it
// overlaps at the start.
bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
  const Vector3 axis = point2 - point1;
  const float length = glm::length(axis);
  // Points this close give no usable axis to divide by, so the capsule is treated as a sphere.
  if (length < 1e-5f) return SphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
  Vector3 dir;
  float distance = 0.0f;
  if (!PrepareCast(direction, maxDistance, dir, distance)) return false;
  SyncIfAuto();
  radius = std::max(radius, 1e-4f);
  QueryFilter filter{layerMask, ShouldHitTriggers(triggers), nullptr};

  // Bullet's height is the cylinder part alone: points 1 apart with a radius of 0.5 give a capsule
  // 2 units tall.
  btCapsuleShape shape(radius, length);
  const Vector3 middle = (point1 + point2) * 0.5f;
  // Bullet's plain capsule stands along Y, so it is turned onto the line between the points.
  const btQuaternion rotation = ToBt(Quat::FromToRotation(Vector3(0.0f, 1.0f, 0.0f), axis / length));
  // A temporary object for the contact test; it is never added to the world.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(rotation, ToBt(middle)));
  OverlapCallback overlaps(&probe, filter);
  scene_->world.contactTest(&probe, overlaps);
  filter.excluded = &overlaps.found;

  const btVector3 from = ToBt(middle);
  const btVector3 to = ToBt(middle + dir * distance);
  SweepCallback callback(from, to, filter);
  // Both ends share one rotation, so the capsule slides without turning.
  scene_->world.convexSweepTest(&shape, btTransform(rotation, from), btTransform(rotation, to), callback);
  if (!callback.hasHit()) return false;
  FillHit(hit, callback.m_hitPointWorld, callback.m_hitNormalWorld, callback.m_closestHitFraction, distance,
          callback.m_hitCollisionObject);
  return hit.collider != nullptr;
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  // A radius of zero is allowed and asks which colliders hold or touch the point.
  if (results.empty() || std::isnan(radius) || radius < 0.0f) return 0;
  SyncIfAuto();
  QueryFilter filter{layerMask, ShouldHitTriggers(triggers), nullptr};
  // The scene's shared list spares an allocation per call, but its contents last only until the
  // next overlap query.
  std::vector<const ColliderBody*>& found = scene_->scratch;
  found.clear();
  SphereCollector collector(filter, center, radius, found);
  scene_->broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), collector);
  // The broad phase promises no order, so registration order makes the result repeatable.
  if (found.size() > 1) {
    std::sort(found.begin(), found.end(),
              [](const ColliderBody* a, const ColliderBody* b) { return a->order < b->order; });
  }
  // When the span is too small the earliest registered colliders are kept: 5 found with room for 3
  // returns the first 3.
  const std::size_t count = std::min(found.size(), results.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = found[i]->collider;
  return static_cast<int>(count);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  // Sized for all registered colliders, so nothing is cut off, then shrunk to the number found.
  std::vector<Collider*> out(bodies_.size());
  out.resize(static_cast<std::size_t>(OverlapSphere(center, radius, std::span<Collider*>(out), layerMask, triggers)));
  return out;
}

// Goes straight to the collider; no sync and no Bullet query are run here.
Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& point) const {
  return collider.ClosestPoint(point);
}

}  // namespace engine
