#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

struct ColliderBody;

// What can be told of one collider and one segment before Bullet's own ray test runs. Unsure: only that test
// can tell.
enum class SegmentVerdict { Miss, Hit, Unsure };

// A segment as Bullet's broad phase tests it against a collider's leaf in its tree, with the same arithmetic:
// a collider it turns away is never tested, however close the segment comes.
class BroadphaseRay {
 public:
  BroadphaseRay(const btVector3& from, const btVector3& to);
  bool Reaches(const btCollisionObject& object) const;

 private:
  btVector3 from_;
  btVector3 inverseDirection_;
  unsigned int signs_[3];
  btScalar lambdaMax_;
};

// The first thing Bullet's ray test does with a convex collider: the nearest points of the ray's start and the
// collider. It depends on the start alone, so a start that comes back (a tower's) is measured once.
struct StartContact {
  bool found = false;
  btScalar distance = 0;
  btVector3 normal;
};

// A static collider as a yes-or-no ray sees it.
struct StaticRayEntry {
  const ColliderBody* body = nullptr;
  btCollisionObject* object = nullptr;
  bool convex = false;
  // A box's pose and extents as Bullet has them, margin included.
  bool box = false;
  btTransform pose;
  btVector3 halfExtents;
};

// The colliders one layer mask and trigger rule let a ray see: the static ones ready for the tests before
// Bullet's, the moving ones by object. Rebuilt when one of the mask's layers changes (a collider on it comes,
// goes, is rebuilt or leaves it, or a static one on it moves).
struct RaySet {
  std::uint32_t layerMask = 0;
  bool hitTriggers = false;
  std::uint64_t epoch = 0;  // PhysicsScene::LayersEpoch(layerMask) when built
  std::uint64_t lastUse = 0;
  std::vector<StaticRayEntry> statics;
  std::vector<btCollisionObject*> movers;
  // Start contacts by entry and start point; dropped with the set.
  struct StartKey {
    std::size_t entry;
    std::uint32_t x, y, z;
    bool operator==(const StartKey&) const = default;
  };
  struct StartKeyHash {
    std::size_t operator()(const StartKey& k) const;
  };
  std::unordered_map<StartKey, StartContact, StartKeyHash> starts;
};

// Bullet's answer for a static collider where it is certain without running its ray test, which casts a
// point from `from` to `to` against the collider with its margin: nothing for a segment that never comes
// within touching distance of it, and, from where the start stands, what the cast's first step decides.
SegmentVerdict ClassifySegment(RaySet& set, std::size_t entry, const btVector3& from, const btVector3& to);

}  // namespace engine::detail
