#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collision.h"
#include "engine/physics/detail/BodyPool.h"
#include "engine/physics/detail/PairTable.h"
#include "engine/physics/detail/RaySet.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

struct ColliderBody;

// Which kind of message two registered colliders exchange, if any (layers, movers, triggers).
PairType ClassifyPair(const PhysicsWorld& physics, const ColliderBody& a, const ColliderBody& b);

// Broad-phase filter: Bullet only keeps pairs that can produce messages or a physical response.
struct PairFilter final : btOverlapFilterCallback {
  const PhysicsWorld* physics = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// A message to send once the bookkeeping is done. An enter reads its pair from the table when it goes out
// (it is dropped if the pair ended meanwhile); an exit carries what the ended pair knew.
struct PairEvent {
  PairKey key;
  PairType type = PairType::None;
  bool enter = false;
  std::uint32_t slot = PairTable::kNoPair;  // enters
  std::vector<ContactPoint> contacts;       // collision enters, as seen from side 0
  std::array<PairSide, 2> sides;            // exits
  // Exits of an unregistered collider: whether its own object still hears them (its body's object may).
  std::array<bool, 2> ownObjectHears{true, true};
};

// A pair the contacts of this step show touching that the table does not have yet (or has as another type).
struct TouchingPair {
  ColliderBody* a = nullptr;  // the lower order
  ColliderBody* b = nullptr;
  PairType type = PairType::None;
  const btPersistentManifold* manifold = nullptr;
  bool swapped = false;  // the manifold's body 0 is b
};

// The Bullet world and the pair bookkeeping behind a PhysicsWorld.
struct PhysicsScene {
  // First, so it outlives every body taken from it.
  BodyPool bodies;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  PairTable pairs;
  // Reused by overlap queries.
  std::vector<const ColliderBody*> scratch;
  // Per layer, counts what changes the colliders a query on it can see: registrations, rebuilds and layer
  // changes of its colliders, and moves of its static ones.
  std::array<std::uint64_t, 32> layerEpochs{};
  void NoteLayerChange(int layer) {
    if (layer >= 0 && layer < static_cast<int>(layerEpochs.size())) ++layerEpochs[static_cast<std::size_t>(layer)];
  }
  // The sum over the mask's layers: it stays the same exactly while none of them changes.
  std::uint64_t LayersEpoch(std::uint32_t layerMask) const {
    std::uint64_t sum = 0;
    for (std::size_t layer = 0; layer < layerEpochs.size(); ++layer) {
      if ((layerMask >> layer) & 1u) sum += layerEpochs[layer];
    }
    return sum;
  }
  // The yes-or-no rays' colliders, one set per layer mask and trigger rule in use.
  std::vector<RaySet> raySets;
  std::uint64_t raySetUses = 0;
};

}  // namespace engine::detail
