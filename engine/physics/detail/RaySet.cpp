#include "engine/physics/detail/RaySet.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine::detail {
namespace {

// Bullet's point cast counts the point as touching within this distance.
constexpr btScalar kTouch = 0.001f;
// How far a segment keeps from a collider to count as clear of it: the touching distance and then some, and
// the rounding, which grows with the coordinates and the length.
constexpr btScalar kClearRoom = 0.01f;
constexpr btScalar kRelativeRoom = 4e-6f;
// Bullet's first step turns on the sign of a product and two comparisons; closer to the turning points than
// this, a last-bit difference could matter and its own test decides.
constexpr btScalar kTurningRoom = 1e-5f;
// Start contacts kept per set before they are dropped and measured afresh.
constexpr std::size_t kStartsKept = 4096;

btScalar LargestMagnitude(const btVector3& v) { return std::max({std::abs(v.x()), std::abs(v.y()), std::abs(v.z())}); }

// False only when the segment certainly misses the box [min, max].
bool SegmentMayTouch(const btVector3& min, const btVector3& max, const btVector3& from, const btVector3& to) {
  btScalar enter = 0;
  btScalar leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar start = from[axis];
    const btScalar step = to[axis] - start;
    if (std::abs(step) < 1e-20f) {
      if (start < min[axis] || start > max[axis]) return false;
      continue;
    }
    btScalar t0 = (min[axis] - start) / step;
    btScalar t1 = (max[axis] - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Never within touching distance of the collider: clear of its bounds, and of a box itself, by some room.
bool StaysClear(const StaticRayEntry& entry, const btVector3& from, const btVector3& to) {
  const btScalar room =
      kClearRoom + kRelativeRoom * std::max({LargestMagnitude(from), LargestMagnitude(to), (to - from).length()});
  const btVector3 grow(room, room, room);
  btVector3 min;
  btVector3 max;
  entry.object->getCollisionShape()->getAabb(entry.object->getWorldTransform(), min, max);
  if (!SegmentMayTouch(min - grow, max + grow, from, to)) return true;
  if (!entry.box) return false;
  const btVector3 half = entry.halfExtents + grow;
  return !SegmentMayTouch(-half, half, entry.pose.invXform(from), entry.pose.invXform(to));
}

// The nearest points of the start and the collider, measured as Bullet's cast measures them first: a point
// without margin against the collider's convex shape, with a fresh simplex.
StartContact MeasureStart(const btCollisionObject& object, const btVector3& from) {
  btSphereShape point(btScalar(0.0));
  point.setMargin(0.f);
  btVoronoiSimplexSolver simplex;
  simplex.reset();
  btPointCollector collector;
  btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(object.getCollisionShape()), &simplex, nullptr);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA.setIdentity();
  input.m_transformA.setOrigin(from);
  input.m_transformB = object.getWorldTransform();
  gjk.getClosestPoints(input, collector, nullptr);
  return {collector.m_hasResult, collector.m_distance, collector.m_normalOnBInWorld};
}

}  // namespace

BroadphaseRay::BroadphaseRay(const btVector3& from, const btVector3& to) : from_(from) {
  btVector3 direction = to - from;
  direction.normalize();
  for (int axis = 0; axis < 3; ++axis) {
    inverseDirection_[axis] =
        direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
    signs_[axis] = inverseDirection_[axis] < 0.0;
  }
  lambdaMax_ = direction.dot(to - from);
}

bool BroadphaseRay::Reaches(const btCollisionObject& object) const {
  const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
  if (proxy == nullptr || proxy->leaf == nullptr) return false;
  // The tree's own test subtracts the query's box from the leaf's; a ray's is empty.
  const btVector3 none(0, 0, 0);
  const btVector3 bounds[2] = {proxy->leaf->volume.Mins() - none, proxy->leaf->volume.Maxs() - none};
  btScalar enter = 1.f;
  return btRayAabb2(from_, inverseDirection_, signs_, bounds, enter, 0.f, lambdaMax_);
}

std::size_t RaySet::StartKeyHash::operator()(const StartKey& k) const {
  std::uint64_t h = k.entry * 0x9E3779B97F4A7C15ull;
  for (const std::uint32_t part : {k.x, k.y, k.z}) h = (h ^ part) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

SegmentVerdict ClassifySegment(RaySet& set, std::size_t index, const btVector3& from, const btVector3& to) {
  const StaticRayEntry& entry = set.statics[index];
  // The engine leaves out a collider the ray starts inside, whatever Bullet finds.
  if (ContainsPoint(entry.body->world, FromBt(from))) return SegmentVerdict::Miss;
  if (StaysClear(entry, from, to)) return SegmentVerdict::Miss;
  if (!entry.convex) return SegmentVerdict::Unsure;

  const RaySet::StartKey key{index, std::bit_cast<std::uint32_t>(from.x()), std::bit_cast<std::uint32_t>(from.y()),
                             std::bit_cast<std::uint32_t>(from.z())};
  auto found = set.starts.find(key);
  if (found == set.starts.end()) {
    if (set.starts.size() >= kStartsKept) set.starts.clear();
    found = set.starts.emplace(key, MeasureStart(*entry.object, from)).first;
  }
  const StartContact& start = found->second;
  if (!start.found) return SegmentVerdict::Miss;
  // The cast's first step, as Bullet takes it: touching, it hits unless moving away; apart, a step along the
  // normal that goes backwards or past the end is the end of it.
  const btVector3 ray = to - from;
  const btScalar along = ray.dot(start.normal);
  if (std::abs(along) <= kTurningRoom * ray.length() * start.normal.length()) return SegmentVerdict::Unsure;
  if (std::abs(start.distance - kTouch) <= kTurningRoom * kTouch) return SegmentVerdict::Unsure;
  if (start.distance <= kTouch) {
    if (along >= 0) return SegmentVerdict::Miss;
    return start.normal.length2() > btScalar(0.0001) * (1 + kTurningRoom) ? SegmentVerdict::Hit
                                                                          : SegmentVerdict::Unsure;
  }
  if (along > 0) return SegmentVerdict::Miss;
  const btScalar lambda = -(start.distance / along);
  if (lambda > 1 + kTurningRoom) return SegmentVerdict::Miss;
  return SegmentVerdict::Unsure;
}

}  // namespace engine::detail
