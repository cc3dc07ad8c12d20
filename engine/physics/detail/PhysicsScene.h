#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

struct ColliderBody;

enum class PairType { None, Trigger, Collision };

// Which kind of message two registered colliders exchange, if any (layers, movers, triggers).
PairType ClassifyPair(const PhysicsWorld& physics, const ColliderBody& a, const ColliderBody& b);

// Broad-phase filter: Bullet only keeps pairs that can produce messages or a physical response.
struct PairFilter final : btOverlapFilterCallback {
  const PhysicsWorld* physics = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// A touching pair, keyed by the two colliders' registration orders (lower first).
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairState {
  Ref<Collider> a;  // the lower order
  Ref<Collider> b;
  PairType type = PairType::None;
  // Set as each side starts hearing its enter: a side only ever hears the exit of an enter it heard (a
  // callback may end the pair before the second side is told).
  bool enteredA = false;
  bool enteredB = false;
  std::vector<ContactPoint> contacts;  // as seen from a
};

struct PairEvent {
  PairKey key;
  Ref<Collider> a;
  Ref<Collider> b;
  PairType type = PairType::None;
  bool enter = false;
  std::vector<ContactPoint> contacts;  // as seen from a
  // Exits of an unregistered collider: whether its own object still hears them.
  bool toA = true;
  bool toB = true;
};

// The Bullet world and the pair bookkeeping behind a PhysicsWorld.
struct PhysicsScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  std::map<PairKey, PairState> pairs;
  // Reused by overlap queries.
  std::vector<const ColliderBody*> scratch;
};

}  // namespace engine::detail
