/*
 * Keeps a Bullet world in step with the engine's colliders and turns its contacts into enter and
 * exit messages. Registering a collider creates a ColliderBody, and RebuildCollider decides
 * whether it is static, kinematic or dynamic and builds the Bullet body to match. FixedStep reads
 * the transforms in, applies queued forces, steps Bullet, writes dynamic poses back and then
 * tracks contacts. Pairs persist between steps in a table keyed by registration order, and epochs
 * tell when cached classifications and ray sets are out of date. Messages are sent last, since
 * callbacks may change the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

namespace detail {

// Decides what two colliders mean to each other, going from the cheapest exclusion to the final
// type. The broad phase filter and the contact walk both use it, so they cannot disagree about a
// pair.
PairType ClassifyPair(const PhysicsWorld& physics, const ColliderBody& a, const ColliderBody& b) {
  if (&a == &b || a.collider == nullptr || b.collider == nullptr) return PairType::None;
  if (a.object == b.object) return PairType::None;
  // Two colliders that nothing moves have no event to report.
  if (a.mover == nullptr && b.mover == nullptr) return PairType::None;
  // Colliders carried by the same Rigidbody or controller are parts of one body and must not push
  // each other.
  if (a.mover != nullptr && a.mover == b.mover) return PairType::None;
  if (!physics.GetLayerCollision(a.syncedLayer, b.syncedLayer)) return PairType::None;
  // Asked before the test for a driving side, so a kinematic collider still triggers against a
  // static trigger.
  if (a.isTrigger || b.isTrigger) return PairType::Trigger;
  // A solid pair needs a dynamic or controller-driven side; a plain kinematic body against a
  // static wall gives None.
  const auto drives = [](const ColliderBody& x) { return x.kind == BodyKind::Dynamic || x.controlled; };
  return drives(a) || drives(b) ? PairType::Collision : PairType::None;
}

// Pairs refused here get no manifold at all, so neither the solver nor the contact walk meets
// them.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const ColliderBody* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const ColliderBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (a == nullptr || b == nullptr || physics == nullptr) return false;
  return ClassifyPair(*physics, *a, *b) != PairType::None;
}

}  // namespace detail

namespace {

using detail::BodyKind;
using detail::ColliderBody;
using detail::FromBt;
using detail::ToBt;

// The per-step walks below visit objects spread over the heap; asking for the ones a few places ahead early
// lets their cache misses overlap instead of queueing.
constexpr std::size_t kPrefetchAhead = 8;

// A hint to the processor that changes no result.
void Prefetch(const void* address) { __builtin_prefetch(address); }

// The lines of an object from `offset` on that a walk reads.
void PrefetchLines(const void* object, std::size_t offset, std::size_t bytes) {
  const auto* base = static_cast<const char*>(object);
  // Goes in strides of 64 bytes, so a range of 128 bytes takes two fetches.
  for (std::size_t at = offset; at < offset + bytes; at += 64) Prefetch(base + at);
}

// The shapes that may be simulated as dynamic bodies; planes and meshes stay out.
bool IsConvex(ColliderShapeType type) {
  return type == ColliderShapeType::Box || type == ColliderShapeType::Sphere || type == ColliderShapeType::Capsule;
}

btTransform ShapeTransform(const detail::WorldShape& shape) {
  return btTransform(ToBt(shape.rotation), ToBt(shape.position));
}

// Unity-style drag (a fraction of velocity lost per second) as Bullet's per-second damping.
btScalar DragToDamping(float drag) {
  // Bullet scales velocity by (1 - damping)^dt, which makes this e^(-drag * dt). A drag of 1 gives
  // a damping of about 0.632 and leaves about 98% of the speed after 0.02 s. Negative drag counts
  // as zero.
  return static_cast<btScalar>(1.0 - std::exp(-std::max(0.0, static_cast<double>(drag))));
}

// Builds the Bullet shape from the scaled world shape, and for a mesh also fills the buffers held
// in `b`. A null result means there is nothing to collide with. Tiny lower limits keep boxes,
// spheres and capsules from having zero size.
std::unique_ptr<btCollisionShape> CreateShape(ColliderBody& b, const ColliderGeometry& g) {
  const detail::WorldShape& s = b.world;
  switch (s.type) {
    case ColliderShapeType::Box: {
      const Vector3 half = glm::max(s.halfExtents, Vector3(1e-4f));
      auto shape = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps its margin inside the box; thin boxes need a thinner margin.
      shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
      return shape;
    }
    case ColliderShapeType::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ColliderShapeType::Capsule: {
      const float radius = std::max(s.radius, 1e-4f);
      // Bullet wants the full length between the end spheres' centres, while the world shape
      // stores half of it.
      const float cylinder = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShapeType::Plane:
      // The plane passes through the body's origin facing up; the body's transform puts it in
      // place and tilts it.
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    case ColliderShapeType::Mesh: {
      if (g.vertices == nullptr || g.triangles == nullptr) return nullptr;
      const auto& vertices = *g.vertices;
      const auto& triangles = *g.triangles;
      const int count = static_cast<int>(vertices.size());
      // A rebuild reuses these buffers, so the old mesh has to be cleared out first.
      b.meshVertices.clear();
      b.meshIndices.clear();
      for (const Vector3& v : vertices) {
        // Scale goes into the vertices because the body's transform carries rotation and position
        // alone.
        const Vector3 scaled = v * s.scale;
        b.meshVertices.insert(b.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
      }
      // One or two indices left over at the end do not make a triangle and are ignored.
      for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int t0 = triangles[i];
        const int t1 = triangles[i + 1];
        const int t2 = triangles[i + 2];
        if (t0 < 0 || t1 < 0 || t2 < 0 || t0 >= count || t1 >= count || t2 >= count) continue;
        b.meshIndices.insert(b.meshIndices.end(), {t0, t1, t2});
      }
      if (b.meshIndices.empty()) return nullptr;
      // Bullet keeps pointers into both buffers, so they must not change or move while the shape
      // is in use.
      b.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), static_cast<int>(3 * sizeof(int)), count,
          b.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      return std::make_unique<btBvhTriangleMeshShape>(b.meshInterface.get(), true);
    }
  }
  return nullptr;
}

// How a collider moves and what moves it. The defaults describe a static collider with no mover.
struct Attachment {
  BodyKind kind = BodyKind::Static;
  Component* mover = nullptr;
  Rigidbody* rigidbody = nullptr;
  bool controlled = false;
};

// The nearest enabled Rigidbody or registered CharacterController on the collider's object or above.
Component* FindMover(const Collider& c) {
  // The walk starts at the collider's own object, so the nearest mover wins over one further up;
  // on a single object the earlier component wins.
  for (GameObject* go = &c.gameObject(); go != nullptr; go = go->parent()) {
    for (const auto& component : go->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb != nullptr && rb->isActiveAndEnabled()) return rb;
      if (auto* cc = dynamic_cast<CharacterController*>(component.get()); cc != nullptr && cc->isRegistered())
        return cc;
    }
  }
  return nullptr;
}

bool CanSimulate(const Collider& c) {
  // A CharacterController is itself a collider but moves by its own rules, so it cannot stand in
  // for a Rigidbody's body.
  return c.isRegistered() && IsConvex(c.shapeType()) && dynamic_cast<const CharacterController*>(&c) == nullptr;
}

// The collider a dynamic Rigidbody is simulated through: the first registered convex collider in its
// subtree, in hierarchy order, that moves with it.
const Collider* MainCollider(Rigidbody& rb) {
  const Collider* found = nullptr;
  rb.gameObject().VisitHierarchy([&](GameObject& go) {
    for (const auto& component : go.components()) {
      auto* c = dynamic_cast<Collider*>(component.get());
      // The FindMover test leaves out colliders below a nested Rigidbody, which belong to that
      // one.
      if (c != nullptr && CanSimulate(*c) && FindMover(*c) == &rb) {
        found = c;
        // Returning false ends the visit at the first match.
        return false;
      }
    }
    return true;
  });
  return found;
}

// Works out a collider's place from the current hierarchy without changing anything. A controller
// moves itself, a collider without a mover is static, and one below a controller follows it as a
// kinematic body.
Attachment ResolveAttachment(const ColliderBody& b) {
  Collider& c = *b.collider;
  if (auto* controller = dynamic_cast<CharacterController*>(&c))
    return {BodyKind::Kinematic, controller, nullptr, true};
  Component* mover = FindMover(c);
  if (mover == nullptr) return {};
  auto* rb = dynamic_cast<Rigidbody*>(mover);
  if (rb == nullptr) return {BodyKind::Kinematic, mover, nullptr, true};
  // One collider carries the simulation. The others on the same Rigidbody are kinematic and follow
  // the object, so a Rigidbody with three boxes has one dynamic and two kinematic bodies.
  const bool simulated = !rb->isKinematic() && MainCollider(*rb) == &c;
  return {simulated ? BodyKind::Dynamic : BodyKind::Kinematic, rb, rb, false};
}

// Where the simulated collider sits relative to its Rigidbody's object, so the step can move the object.
void CaptureBodyOffset(ColliderBody& b) {
  if (b.kind != BodyKind::Dynamic || b.rigidbodyTransform == nullptr) return;
  const Transform& owner = *b.rigidbodyTransform;
  // The offset is expressed in the Rigidbody object's frame, so it holds however the object turns.
  // FixedStep undoes it to get from the body's pose to the object's.
  const Quaternion inverse = glm::inverse(owner.rotation());
  b.offsetRotation = glm::normalize(inverse * b.world.rotation);
  b.offsetPosition = inverse * (b.world.position - owner.position());
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), scene_(std::make_unique<detail::PhysicsScene>()) {
  layerMatrix_.fill(LayerMask::kEverything);
  // The pair filter refuses all pairs until it has this pointer, so it is set before any body is
  // added.
  scene_->filter.physics = this;
  scene_->world.getPairCache()->setOverlapFilterCallback(&scene_->filter);
  scene_->world.setGravity(ToBt(gravity_));
  // Static colliders get their bounds updated when they move; no need to refresh them every step.
  scene_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty: colliders unregister when their scenes go, before subsystems.
  for (auto& b : bodies_) {
    // Bullet must let go of a body before it is freed, which happens when the list is cleared.
    if (b->inWorld) scene_->world.removeRigidBody(b->body.get());
    b->inWorld = false;
    if (b->collider != nullptr) {
      // The collider may outlive this world; with its pointers cleared it no longer refers to
      // freed memory.
      b->collider->body_ = nullptr;
      b->collider->physics_ = nullptr;
    }
    // A Rigidbody must not keep pointing at a body that is about to go.
    if (b->rigidbody != nullptr && b->rigidbody->main_ == b.get()) b->rigidbody->main_ = nullptr;
  }
  bodies_.clear();
}

void PhysicsWorld::SetGravity(const Vector3& value) {
  gravity_ = value;
  scene_->world.setGravity(ToBt(value));
  for (auto& b : bodies_) {
    // Dynamic bodies are woken so that the new gravity acts on them.
    if (b->kind == BodyKind::Dynamic && b->body) b->body->activate(true);
  }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerB < 0 || layerA >= LayerMask::kLayerCount || layerB >= LayerMask::kLayerCount) return;
  // Setting a cell to the value it has leaves the pairs alone and costs no rebuild.
  if (GetLayerCollision(layerA, layerB) == collide) return;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: letting layers 2 and 5 collide sets bit
    // 5 in row 2 and bit 2 in row 5.
    layerMatrix_[layerA] |= LayerMask::Bit(layerB);
    layerMatrix_[layerB] |= LayerMask::Bit(layerA);
  } else {
    layerMatrix_[layerA] &= ~LayerMask::Bit(layerB);
    layerMatrix_[layerB] &= ~LayerMask::Bit(layerA);
  }
  // Broad-phase pairs were filtered with the old matrix; rebuild them lazily (settings set many cells).
  filtersDirty_ = true;
  // Pairs already in the table were classified under the old matrix; the new epoch makes the next
  // contact walk classify them again.
  ++classifyEpoch_;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  // A layer outside 0..31 collides with nothing.
  if (layerA < 0 || layerB < 0 || layerA >= LayerMask::kLayerCount || layerB >= LayerMask::kLayerCount) return false;
  return (layerMatrix_[layerA] & LayerMask::Bit(layerB)) != 0u;
}

bool PhysicsWorld::ShouldHitTriggers(QueryTriggerInteraction triggers) const {
  if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers_;
  return triggers == QueryTriggerInteraction::Collide;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& collider) {
  // Registering a second time does nothing.
  if (collider.body_ != nullptr) return;
  auto owned = std::make_unique<ColliderBody>();
  ColliderBody* b = owned.get();
  b->collider = &collider;
  b->object = &collider.gameObject();
  b->transform = &collider.transform();
  // The order is handed out once and stays with the body, so it can key pairs and sort results.
  // The index next to it is just the current slot in the list and changes when another body is
  // removed.
  b->order = nextOrder_++;
  b->index = bodies_.size();
  bodies_.push_back(std::move(owned));
  // Has to be set before the rebuild below, which finds the ColliderBody through the collider.
  collider.body_ = b;
  collider.physics_ = this;
  // Colliders added since the last full sync are listed apart, so queries can pick up their moves
  // without reading everything.
  recent_.push_back(b);
  recentRead_ = false;
  RebuildCollider(collider);
  // A collider earlier on a Rigidbody's object takes over the simulation from a later one.
  if (b->rigidbody != nullptr) RefreshAttachments(b->rigidbody->gameObject());
  // A character controller carries the colliders below it.
  if (b->controlled && b->mover == &collider) RefreshAttachments(collider.gameObject());
}

// Tears down the Bullet side of a collider and builds it anew from the current components,
// transform and geometry. The ColliderBody itself, its order and its pairs survive, so contacts
// can carry on across a rebuild.
void PhysicsWorld::RebuildCollider(Collider& collider) {
  ColliderBody* b = collider.body_;
  if (b == nullptr) return;
  ++classifyEpoch_;
  // The layer is noted here for the state being left and again below for the new one, so ray sets
  // covering either layer are refreshed.
  scene_->NoteLayerChange(b->syncedLayer);
  if (b->inWorld) {
    scene_->world.removeRigidBody(b->body.get());
    b->inWorld = false;
  }
  if (b->rigidbody != nullptr && b->rigidbody->main_ == b) {
    Rigidbody& rb = *b->rigidbody;
    // The body is about to go, so its motion is saved in the Rigidbody first. Bullet uses radians,
    // the Rigidbody degrees.
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = glm::degrees(FromBt(b->body->getAngularVelocity()));
    rb.main_ = nullptr;
  }
  // The body refers to the shape and the shape to the mesh data, so they are released in that
  // order.
  b->body.reset();
  b->shape.reset();
  b->meshInterface.reset();

  const Attachment attachment = ResolveAttachment(*b);
  b->kind = attachment.kind;
  b->mover = attachment.mover;
  b->rigidbody = attachment.rigidbody;
  b->rigidbodyTransform = attachment.rigidbody != nullptr ? &attachment.rigidbody->transform() : nullptr;
  b->controlled = attachment.controlled;
  b->isTrigger = collider.isTrigger();

  const Transform& t = *b->transform;
  // These copies are what SyncBody compares with to tell whether anything moved.
  b->syncedPosition = t.position();
  b->syncedRotation = t.rotation();
  b->syncedScale = t.lossyScale();
  b->syncedLayer = b->object->layer();
  scene_->NoteLayerChange(b->syncedLayer);
  b->geometry = collider.geometry();
  const ColliderGeometry& g = b->geometry;
  b->world = detail::MakeWorldShape(g, b->syncedPosition, b->syncedRotation, b->syncedScale);
  b->shape = CreateShape(*b, g);
  if (!b->shape) return;  // nothing to collide with (an empty mesh); still registered

  // RefreshAttachments applies this same downgrade; if the two differed, it would see a mismatch
  // and rebuild the collider each time.
  if (b->kind == BodyKind::Dynamic && !IsConvex(g.type)) b->kind = BodyKind::Kinematic;
  CaptureBodyOffset(*b);
  Rigidbody* rb = b->kind == BodyKind::Dynamic ? b->rigidbody : nullptr;
  // Bullet takes a mass of zero to mean a body that forces do not move.
  const btScalar mass = rb != nullptr ? std::max(rb->mass_, 1e-4f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) b->shape->calculateLocalInertia(mass, inertia);
  // There is no motion state, so poses are set on the body and read from it directly.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->shape.get(), inertia);
  info.m_startWorldTransform = ShapeTransform(b->world);
  b->body = scene_->bodies.Create(info);
  // Set before the body is added, because the pair filter finds the ColliderBody through this
  // pointer.
  b->body->setUserPointer(b);
  // Queries filter by layer, and the step keys pairs, from the Bullet object alone.
  b->body->setUserIndex(b->syncedLayer);
  REDOUBT_ASSERT(b->order <= 0x7FFFFFFFu, "collider registration orders fit a Bullet user index");
  b->body->setUserIndex2(static_cast<int>(b->order));
  int flags = b->body->getCollisionFlags();
  if (b->kind == BodyKind::Kinematic) {
    // Bullet marks a massless body as static; the flag is swapped so that it counts as moving.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  // A trigger still produces contacts, which the events need, but it pushes nothing.
  if (b->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->body->setCollisionFlags(flags);
  // Moving bodies never sleep, so their contacts and trigger pairs stay current.
  if (b->kind != BodyKind::Static) b->body->setActivationState(DISABLE_DEACTIVATION);

  // The groups are left wide open because the pair filter makes the decision.
  scene_->world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->inWorld = true;
  if (rb != nullptr) {
    rb->main_ = b;
    rb->physics_ = this;
    // Must follow the adding: Bullet gives a body the world's gravity when it joins, which would
    // otherwise override a Rigidbody that does not use gravity.
    PushRigidbody(*rb);
    // Puts back the motion saved in the Rigidbody, so a rebuild does not stop it.
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(glm::radians(rb->angularVelocity_)));
  }
}

// Checks the registered colliders at and below an object against the current hierarchy, and
// rebuilds those whose kind or mover no longer fits.
void PhysicsWorld::RefreshAttachments(GameObject& root) {
  std::vector<Collider*> colliders;
  root.VisitHierarchy([&](GameObject& go) {
    for (const auto& component : go.components()) {
      if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && c->body_ != nullptr)
        colliders.push_back(c);
    }
    return true;
  });
  // Two passes: the first may hand the simulation from one collider to another.
  for (int pass = 0; pass < 2; ++pass) {
    for (Collider* c : colliders) {
      ColliderBody* b = c->body_;
      if (b == nullptr) continue;
      const Attachment a = ResolveAttachment(*b);
      BodyKind kind = a.kind;
      if (kind == BodyKind::Dynamic && !IsConvex(c->shapeType())) kind = BodyKind::Kinematic;
      // Colliders that already fit are left alone, so the second pass does no rebuilding once all
      // is settled.
      if (kind != b->kind || a.mover != b->mover || a.rigidbody != b->rigidbody || a.controlled != b->controlled) {
        RebuildCollider(*c);
      }
    }
  }
}

// Takes a collider out of the simulation and ends its pairs. The bookkeeping comes first, then
// colliders that depended on it are reattached, and the exit messages go out last. Without
// `notify` both of those final stages are skipped.
void PhysicsWorld::Unregister(Collider& collider, bool destroying, bool notify) {
  ColliderBody* b = collider.body_;
  if (b == nullptr) return;
  scene_->NoteLayerChange(b->syncedLayer);
  if (b->inWorld) {
    scene_->world.removeRigidBody(b->body.get());
    b->inWorld = false;
  }
  Rigidbody* rb = b->rigidbody;
  const bool wasMain = rb != nullptr && rb->main_ == b;
  if (wasMain) {
    // Keeps the motion for whichever collider carries the Rigidbody next.
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = glm::degrees(FromBt(b->body->getAngularVelocity()));
    rb->main_ = nullptr;
  }
  // The list holds plain pointers, so the body must leave it before it is freed.
  recent_.erase(std::remove(recent_.begin(), recent_.end(), b), recent_.end());
  const bool wasController = b->controlled && b->mover == &collider;

  // Take it out of the list (swap with the last).
  const std::size_t index = b->index;
  std::unique_ptr<ColliderBody> owned = std::move(bodies_[index]);
  // Moving the last entry into the gap avoids shifting the rest: removing slot 1 of 4 puts the
  // body from slot 3 there, and its index is corrected. The last slot itself is simply dropped.
  if (index + 1 != bodies_.size()) {
    bodies_[index] = std::move(bodies_.back());
    bodies_[index]->index = index;
  }
  bodies_.pop_back();
  collider.body_ = nullptr;

  // Its pairs end now; only objects that heard an enter hear its exit.
  GameObject& own = collider.gameObject();
  const bool ownHears = !destroying && own.activeInHierarchy() && !own.isBeingDestroyed();
  std::vector<detail::PairEvent> events;
  detail::PairTable& pairs = scene_->pairs;
  for (std::uint32_t slot = pairs.FirstOf(*b); slot != detail::PairTable::kNoPair;) {
    // The next slot is read first because erasing the pair breaks the link to it.
    const std::uint32_t next = pairs.NextOf(slot, *b);
    detail::PairState& pair = pairs[slot];
    // A pair whose enter was never delivered ends silently.
    if (pair.announced) {
      detail::PairEvent& e = events.emplace_back();
      e.key = pair.key;
      e.type = pair.type;
      e.sides = pair.sides;
      // Stored for this collider's side alone; the other side keeps its default.
      e.ownObjectHears[static_cast<std::size_t>(pairs.SideOf(slot, *b))] = ownHears;
    }
    pairs.Erase(slot);
    slot = next;
  }
  // The walk follows the order of links in the table; sorting by key makes the message order
  // repeatable.
  std::sort(events.begin(), events.end(),
            [](const detail::PairEvent& x, const detail::PairEvent& y) { return x.key < y.key; });
  // `b` must not be used from here on. The events hold Refs to the objects they need.
  owned.reset();
  if (!notify) return;

  // The Rigidbody may continue through another collider; a controller's children become static.
  if (wasMain && rb->isActiveAndEnabled() && !rb->gameObject().isBeingDestroyed()) RefreshAttachments(rb->gameObject());
  if (wasController && !own.isBeingDestroyed()) RefreshAttachments(own);
  DeliverPairEvents(events);
}

void PhysicsWorld::QueueForce(Rigidbody& rb) {
  // The flag keeps a Rigidbody from entering the list twice when several forces are added before a
  // step.
  if (rb.queuedForce_) return;
  rb.queuedForce_ = true;
  forced_.push_back(&rb);
}

void PhysicsWorld::ForgetForce(Rigidbody& rb) {
  if (!rb.queuedForce_) return;
  rb.queuedForce_ = false;
  // The list holds plain pointers, so a Rigidbody has to be removed here before it goes away.
  forced_.erase(std::remove(forced_.begin(), forced_.end(), &rb), forced_.end());
}

// Copies the Rigidbody's settings to the body that simulates it, and does nothing while it has
// none. The settings stay in the Rigidbody and reach the next body through RebuildCollider.
void PhysicsWorld::PushRigidbody(Rigidbody& rb) {
  if (rb.main_ == nullptr || !rb.main_->body) return;
  btRigidBody& body = *rb.main_->body;
  const btScalar mass = std::max(rb.mass_, 1e-4f);
  btVector3 inertia(0, 0, 0);
  // Inertia depends on both mass and shape, so it is worked out again with the mass.
  body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  body.setDamping(DragToDamping(rb.drag_), DragToDamping(rb.angularDrag_));
  const auto c = rb.constraints_;
  // A factor of 0 removes movement along that axis and 1 leaves it free: freezing X and Z gives
  // (0, 1, 0).
  body.setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity_));
  } else {
    // The flag also stops later changes of the world's gravity from reaching this body.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Frozen axes lose the velocity they had along them.
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.activate(true);
}

// ---- sync and step ----

void PhysicsWorld::SyncIfAuto() {
  // With automatic sync a query sees the current transforms. Otherwise older colliders keep the
  // pose of the last full sync, and just the recently registered ones are read below.
  if (autoSyncTransforms_) {
    SyncTransforms();
    return;
  }
  if (filtersDirty_) ReaddAll();
  // Read again only when something may have moved or changed layer since they were last read: a frame that
  // spawns a wave and then queries a lot reads the wave once, not once per query.
  if (recent_.empty() || (recentRead_ && recentReadVersion_ == world_->poseVersion())) return;
  // The list is kept, not cleared, so these colliders go on being followed until the next full
  // sync.
  for (std::size_t i = 0; i < recent_.size(); ++i) SyncBody(*recent_[i]);
  recentRead_ = true;
  recentReadVersion_ = world_->poseVersion();
}

void PhysicsWorld::ReaddAll() {
  filtersDirty_ = false;
  for (auto& b : bodies_) {
    // Giving the body a new broad phase proxy makes the pair filter run again for its neighbours.
    if (b->inWorld) scene_->world.refreshBroadphaseProxy(b->body.get());
  }
}

void PhysicsWorld::SyncTransforms() {
  if (filtersDirty_) ReaddAll();
  // Index loop: a rebuild never changes the list, but keep it robust anyway.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    // Done in two stages: the ColliderBody is fetched 16 places ahead so that its pointers are at
    // hand 8 places ahead, when the transform and object they lead to are fetched.
    if (i + 2 * kPrefetchAhead < bodies_.size()) PrefetchLines(bodies_[i + 2 * kPrefetchAhead].get(), 0, 128);
    if (i + kPrefetchAhead < bodies_.size()) {
      const ColliderBody& ahead = *bodies_[i + kPrefetchAhead];
      PrefetchLines(ahead.transform, 0, sizeof(Transform));
      PrefetchLines(ahead.object, 0, sizeof(GameObject));
    }
    SyncBody(*bodies_[i]);
  }
  // The walk has just covered these along with all the others.
  recent_.clear();
}

// Brings one body in line with its transform and layer. Nothing changed costs a comparison, a new
// pose or layer is patched in, and a new scale forces a rebuild.
void PhysicsWorld::SyncBody(ColliderBody& b) {
  Collider& c = *b.collider;
  const Transform& t = *b.transform;
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  const int layer = b.object->layer();
  // Compared exactly, so even the smallest move is taken over.
  const bool poseChanged = position != b.syncedPosition || rotation != b.syncedRotation;
  const bool layerChanged = layer != b.syncedLayer;
  // The scale is built into the shape, so moving the body would not be enough.
  if (scale != b.syncedScale) {
    RebuildCollider(c);
    return;
  }
  if (!poseChanged && !layerChanged) return;
  // Must run before syncedLayer is overwritten. A static collider that merely moved counts too,
  // because ray sets store its pose.
  if (layerChanged || b.kind == BodyKind::Static) scene_->NoteLayerChange(b.syncedLayer);
  if (layerChanged) scene_->NoteLayerChange(layer);
  b.syncedPosition = position;
  b.syncedRotation = rotation;
  b.syncedLayer = layer;
  b.world = detail::MakeWorldShape(b.geometry, position, rotation, scale);
  // Someone moved the object or the collider, so the offset used to write the simulated pose back
  // is taken again.
  CaptureBodyOffset(b);
  if (!b.body) return;
  if (poseChanged) {
    const btTransform pose = ShapeTransform(b.world);
    b.body->setWorldTransform(pose);
    // Kinematic bodies keep their previous pose so Bullet derives their velocity from the move.
    if (b.kind != BodyKind::Kinematic) b.body->setInterpolationWorldTransform(pose);
    if (b.kind == BodyKind::Dynamic) b.body->activate(true);
    // The world does not refresh static bounds by itself, so without this call queries would still
    // look for the collider in its old place.
    if (b.inWorld) scene_->world.updateSingleAabb(b.body.get());
  }
  if (layerChanged) {
    ++classifyEpoch_;
    b.body->setUserIndex(layer);
    // syncedLayer already holds the new value, which is what the pair filter reads while the proxy
    // is made again.
    if (b.inWorld) scene_->world.refreshBroadphaseProxy(b.body.get());
  }
}

// Advances the simulation by one step: transforms in, forces on, Bullet step, poses out, then
// contact events.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  // Zero, negative and NaN times are all turned away by the negated comparison.
  if (!(fixedDeltaTime > 0.0f)) return;
  SyncTransforms();
  // Continuous forces wait on the bodies they were added to until those are simulated.
  for (std::size_t i = 0; i < forced_.size();) {
    Rigidbody& rb = *forced_[i];
    ColliderBody* main = rb.main_;
    // A Rigidbody that is kinematic or has no body keeps its force and its place in the list.
    if (main == nullptr || !main->body || main->kind != BodyKind::Dynamic) {
      ++i;
      continue;
    }
    if (rb.pendingForce_ != Vector3(0.0f)) main->body->applyCentralForce(ToBt(rb.pendingForce_));
    rb.pendingForce_ = Vector3(0.0f);
    rb.queuedForce_ = false;
    // The last entry fills the gap and `i` stays put, so the entry moved here is looked at next.
    forced_[i] = forced_.back();
    forced_.pop_back();
  }
  // With zero substeps Bullet takes a single step of exactly the time given, without splitting it
  // or carrying a rest over.
  scene_->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);

  // Dynamic bodies move their Rigidbody's object.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (i + 2 * kPrefetchAhead < bodies_.size()) PrefetchLines(bodies_[i + 2 * kPrefetchAhead].get(), 0, 192);
    if (i + kPrefetchAhead < bodies_.size()) {
      const ColliderBody& ahead = *bodies_[i + kPrefetchAhead];
      if (ahead.rigidbodyTransform != nullptr) PrefetchLines(ahead.rigidbodyTransform, 0, sizeof(Transform));
      if (ahead.body) PrefetchLines(ahead.body.get(), 0, 128);
    }
    ColliderBody& b = *bodies_[i];
    if (b.kind != BodyKind::Dynamic || !b.body || b.rigidbody == nullptr) continue;
    const btTransform& pose = b.body->getWorldTransform();
    // The reverse of CaptureBodyOffset. With no rotation, an offset of (0, 1, 0) and the body at
    // (2, 5, 0), the object goes to (2, 4, 0).
    const Quaternion rotation = glm::normalize(FromBt(pose.getRotation()) * glm::inverse(b.offsetRotation));
    b.rigidbodyTransform->SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * b.offsetPosition, rotation);
    const Transform& t = *b.transform;
    // Records the pose just written, so the next sync does not take the step's own movement for a
    // move from outside.
    b.syncedPosition = t.position();
    b.syncedRotation = t.rotation();
    b.world = detail::MakeWorldShape(b.geometry, b.syncedPosition, b.syncedRotation, b.syncedScale);
  }
  TrackContacts();
}

namespace {

bool ByKey(const detail::PairEvent& x, const detail::PairEvent& y) { return x.key < y.key; }

// A manifold can exist while its shapes are still apart, so at least one point must be within the
// contact offset.
bool Touches(const btPersistentManifold& m) {
  const int points = m.getNumContacts();
  for (int p = 0; p < points; ++p) {
    if (m.getContactPoint(p).getDistance() <= PhysicsWorld::kContactOffset) return true;
  }
  return false;
}

// The pairs the last step did not see end: an exit for each whose enter went out, in key order.
void EndUnseenPairs(detail::PairTable& pairs, std::uint64_t step, std::vector<detail::PairEvent>& events) {
  for (std::uint32_t slot = 0; slot < pairs.slotCount(); ++slot) {
    // Pairs found in this step carry its number; the others are candidates for ending.
    if (pairs.SeenStep(slot) == step) continue;
    detail::PairState& pair = pairs[slot];
    // Erased slots stay in the table and have nothing to end.
    if (!pair.alive) continue;
    if (pair.announced) {
      detail::PairEvent& e = events.emplace_back();
      e.key = pair.key;
      e.type = pair.type;
      e.sides = pair.sides;
    }
    // Erased before any message goes out, so a callback already finds the pair gone.
    pairs.Erase(slot);
  }
  std::sort(events.begin(), events.end(), ByKey);
}

// A collision enter carries the touching points of its manifold, seen from the pair's first collider.
void AddContacts(const detail::TouchingPair& touch, detail::PairEvent& e) {
  const btPersistentManifold& m = *touch.manifold;
  for (int p = 0; p < m.getNumContacts(); ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    if (pt.getDistance() > PhysicsWorld::kContactOffset) continue;
    ContactPoint cp;
    // The midpoint between the two surfaces, whether they overlap or leave a small gap.
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body1 to body0; orient it towards the pair's first collider.
    cp.normal = FromBt(touch.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
    cp.separation = pt.getDistance();
    cp.thisCollider = touch.a->collider;
    cp.otherCollider = touch.b->collider;
    e.contacts.push_back(cp);
  }
}

}  // namespace

// Pairs are kept across steps: a pair the contacts show again only has its step stamped; new pairs (and pairs
// whose type changed) are gathered, the pairs not seen end, then the new ones begin. Contact points are read
// only for the enters of collisions, the one message that carries them.
void PhysicsWorld::TrackContacts() {
  // Numbers the step so that pairs seen in it can be told from stale ones.
  const std::uint64_t step = ++stepCount_;
  GatherTouchingPairs(step);
  // Local, so callbacks that end up here again (a step run from a callback) do not share it.
  std::vector<detail::PairEvent> events = std::move(stepEvents_);
  events.clear();
  EndUnseenPairs(scene_->pairs, step, events);
  // Enters follow exits, so a pair that changed type first ends as the old type and then begins as
  // the new one.
  BeginTouchingPairs(step, events);
  DeliverPairEvents(events);
  events.clear();
  // Hands the buffer back so the next step can reuse its memory.
  stepEvents_ = std::move(events);
}

// Walks Bullet's manifolds, stamps the pairs already known and leaves the ones to begin in
// `touching_`. No events are made here.
void PhysicsWorld::GatherTouchingPairs(std::uint64_t step) {
  detail::PairTable& pairs = scene_->pairs;
  touching_.clear();
  btCollisionDispatcher& dispatcher = scene_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    if (i + static_cast<int>(kPrefetchAhead) < manifolds) {
      const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + static_cast<int>(kPrefetchAhead));
      Prefetch(ahead->getBody0());
      Prefetch(ahead->getBody1());
    }
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (!Touches(*m)) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (o0->getUserPointer() == nullptr || o1->getUserPointer() == nullptr) continue;
    // A pair already known, with nothing changed since it was classified, needs only its step stamped: the
    // orders are on the Bullet objects, so that reads none of our own data.
    const auto order0 = static_cast<std::uint64_t>(o0->getUserIndex2());
    const auto order1 = static_cast<std::uint64_t>(o1->getUserIndex2());
    // The smaller order goes first, so a pair has one key whichever way Bullet lists it: 7 and 3
    // become {3, 7}.
    const detail::PairKey key{std::min(order0, order1), std::max(order0, order1)};
    if (pairs.SeeUnchanged(key, step, classifyEpoch_)) continue;
    ColliderBody* b0 = detail::BodyOf(o0);
    ColliderBody* b1 = detail::BodyOf(o1);
    const detail::PairType type = detail::ClassifyPair(*this, *b0, *b1);
    // The pair is not stamped, so if it was known it will end in this step.
    if (type == detail::PairType::None) continue;
    const bool swapped = b0->order > b1->order;
    ColliderBody* a = swapped ? b1 : b0;
    ColliderBody* b = swapped ? b0 : b1;
    // True for a known pair whose type still holds. A new pair, or one whose type changed, falls
    // through and is queued.
    if (pairs.See(key, type, step, classifyEpoch_)) continue;
    touching_.push_back({a, b, type, m, swapped});
  }
}

// Turns the queued pairs into table entries and enter events. The events stay unannounced until
// DeliverEnter sends them.
void PhysicsWorld::BeginTouchingPairs(std::uint64_t step, std::vector<detail::PairEvent>& events) {
  detail::PairTable& pairs = scene_->pairs;
  // Exits already fill the front of the list; the search and the sort below keep to the enters
  // behind them.
  const std::size_t firstEnter = events.size();
  for (const detail::TouchingPair& touch : touching_) {
    const detail::PairKey key{touch.a->order, touch.b->order};
    std::uint32_t slot = pairs.Find(key);
    detail::PairEvent* e = nullptr;
    if (slot != detail::PairTable::kNoPair) {
      // A second manifold of a pair that begins in this step adds its contacts to the same enter.
      for (std::size_t i = firstEnter; i < events.size() && e == nullptr; ++i) {
        if (events[i].slot == slot) e = &events[i];
      }
      // The slot belongs to a pair that did not begin in this step, so there is no enter to add
      // to.
      if (e == nullptr) continue;
    } else {
      slot = pairs.Insert(key, *touch.a, *touch.b, touch.type, classifyEpoch_);
      pairs.SetSeenStep(slot, step);
      detail::PairState& pair = pairs[slot];
      for (std::size_t side = 0; side < 2; ++side) {
        ColliderBody& body = *pair.sides[side].body;
        // Refs are kept because a callback may destroy either side before its turn comes.
        pair.sides[side].collider = Ref<Collider>(body.collider);
        // A collider that moves with nothing stands for itself, so this is its own object.
        pair.sides[side].bodyObject =
            Ref<GameObject>(body.mover != nullptr ? &body.mover->gameObject() : &body.collider->gameObject());
      }
      e = &events.emplace_back();
      e->key = key;
      e->type = touch.type;
      e->enter = true;
      // Lets DeliverEnter find the pair again and check that it still stands.
      e->slot = slot;
    }
    if (touch.type == detail::PairType::Collision) AddContacts(touch, *e);
  }
  std::sort(events.begin() + static_cast<std::ptrdiff_t>(firstEnter), events.end(), ByKey);
}

namespace {

// What one side's targets receive of a collision: the other side, its contacts turned towards this side.
Collision MakeCollision(const detail::PairEvent& e, std::size_t side, Collider& other,
                        const detail::PairSide& otherSide) {
  Collision collision;
  collision.collider = &other;
  collision.gameObject = &other.gameObject();
  collision.rigidbody = other.attachedRigidbody();
  GameObject* bodyObject = otherSide.bodyObject.Get();
  // The mover's object may have been destroyed since the pair began; the collider's own object
  // takes its place.
  collision.bodyObject = bodyObject != nullptr ? bodyObject : &other.gameObject();
  if (e.enter) {
    collision.contacts = e.contacts;
    // Contacts are stored as seen from side 0. For side 1 a normal of (0, 1, 0) becomes (0, -1, 0)
    // and the two colliders trade places.
    if (side == 1) {
      for (ContactPoint& cp : collision.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
    }
  }
  return collision;
}

// Asked again before each call, because an earlier callback may have switched the object off or
// destroyed it.
bool Hears(const GameObject& go) { return go.activeInHierarchy() && !go.isBeingDestroyed(); }

// Calls every component of `go` (its Transform aside); `stillOn` is asked before each call.
template <class StillOn>
void Tell(GameObject& go, detail::PairType type, bool enter, Collider& other, const Collision& collision,
          StillOn&& stillOn) {
  // The components are listed up front as Refs, since a callback may add or remove some while the
  // messages go out.
  std::vector<Ref<Component>> targets;
  targets.reserve(go.components().size());
  for (const auto& component : go.components()) {
    if (component.get() != &go.transform()) targets.emplace_back(component.get());
  }
  const Ref<Collider> otherRef(&other);
  for (const Ref<Component>& ref : targets) {
    Component* target = ref.Get();
    if (target == nullptr) continue;
    Collider* otherNow = otherRef.Get();
    // A missing target is just skipped, but once the other collider, the pair or the listener is
    // gone nobody further down should hear it.
    if (otherNow == nullptr || !stillOn() || !Hears(go)) break;
    InvokeGuarded(target->name(), [&] {
      if (type == detail::PairType::Trigger) {
        if (enter) {
          target->OnTriggerEnter(*otherNow);
        } else {
          target->OnTriggerExit(*otherNow);
        }
      } else if (enter) {
        target->OnCollisionEnter(collision);
      } else {
        target->OnCollisionExit(collision);
      }
    });
  }
}

}  // namespace

// Messages go out after all bookkeeping, so callbacks may enable, disable or destroy anything: every
// target is re-checked through its Ref before each call, and an enter whose pair ended meanwhile is dropped.
void PhysicsWorld::DeliverPairEvents(std::vector<detail::PairEvent>& events) {
  for (detail::PairEvent& e : events) {
    if (e.enter) {
      DeliverEnter(e);
    } else {
      DeliverExit(e);
    }
  }
}

// Announces a new pair to at most four objects: on each side the collider's own object and the
// object of whatever moves it.
void PhysicsWorld::DeliverEnter(detail::PairEvent& e) {
  detail::PairTable& pairs = scene_->pairs;
  // The pair as it still stands, or nullptr once it ended (a callback may end it at any time).
  const auto live = [&]() -> detail::PairState* {
    detail::PairState& pair = pairs[e.slot];
    // A freed slot may hold another pair by now, so the key and type are compared as well.
    return pair.alive && pair.key == e.key && pair.type == e.type ? &pair : nullptr;
  };
  detail::PairState* pair = live();
  if (pair == nullptr || pair->announced) return;
  // Set before the first callback, so that if one of them ends the pair, Unregister still creates
  // the exit.
  pair->announced = true;
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t target = 0; target < 2; ++target) {
      // Looked up anew each time round, because the previous callbacks may have changed the table.
      pair = live();
      if (pair == nullptr) return;
      Collider* self = pair->sides[side].collider.Get();
      Collider* other = pair->sides[1 - side].collider.Get();
      if (self == nullptr || other == nullptr) return;
      GameObject* go = target == 0 ? &self->gameObject() : pair->sides[side].bodyObject.Get();
      // When the collider sits on its mover's own object, that object has been told in the first
      // round and is not told twice.
      if (go == nullptr || (target == 1 && go == &self->gameObject()) || !Hears(*go)) continue;
      // Marked before the first call: a callback that ends the pair still leaves this object its exit.
      pair->sides[side].told[target] = Ref<GameObject>(go);
      const Collision collision =
          e.type == detail::PairType::Collision ? MakeCollision(e, side, *other, pair->sides[1 - side]) : Collision{};
      const Ref<Collider> selfRef(self);
      Tell(*go, e.type, true, *other, collision, [&] { return selfRef.Get() != nullptr && live() != nullptr; });
    }
  }
}

// Sends the exit to the objects recorded as told. It works from the copies in the event, as the
// pair has already left the table.
void PhysicsWorld::DeliverExit(detail::PairEvent& e) {
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t target = 0; target < 2; ++target) {
      GameObject* go = e.sides[side].told[target].Get();
      // An empty entry never heard the enter. A collider's own object can also be barred because
      // it is going away, while its mover's object may still listen.
      if (go == nullptr || (target == 0 && !e.ownObjectHears[side])) continue;
      Collider* self = e.sides[side].collider.Get();
      Collider* other = e.sides[1 - side].collider.Get();
      if (self == nullptr || other == nullptr) return;
      if (!Hears(*go)) continue;
      const Collision collision =
          e.type == detail::PairType::Collision ? MakeCollision(e, side, *other, e.sides[1 - side]) : Collision{};
      const Ref<Collider> selfRef(self);
      // There is no live pair to check any more, so it is enough that this side's collider still
      // exists.
      Tell(*go, e.type, false, *other, collision, [&] { return selfRef.Get() != nullptr; });
    }
  }
}

// Appends the triangles of static, solid colliders on the given layers to the two lists. It reads
// current transforms and geometry, so it does not depend on a sync having run.
void PhysicsWorld::CollectStaticGeometry(std::uint32_t layerMask, std::vector<Vector3>& vertices,
                                         std::vector<int>& triangles, const Vector3* clipMin,
                                         const Vector3* clipMax) const {
  // Planes have no end, so they wait until the extent of everything else is known.
  std::vector<std::pair<detail::WorldShape, ColliderGeometry>> planes;
  bool haveBounds = false;
  Vector3 boundsMin(0.0f);
  Vector3 boundsMax(0.0f);
  std::vector<const ColliderBody*> ordered;
  for (const auto& b : bodies_) ordered.push_back(b.get());
  // Removals shuffle the body list; sorting by registration order keeps the output the same for
  // the same scene.
  std::sort(ordered.begin(), ordered.end(),
            [](const ColliderBody* x, const ColliderBody* y) { return x->order < y->order; });
  for (const ColliderBody* b : ordered) {
    if (b->kind != BodyKind::Static || b->isTrigger) continue;
    const Collider& c = *b->collider;
    if (!LayerMask::Contains(layerMask, c.gameObject().layer())) continue;
    const Transform& t = c.transform();
    const ColliderGeometry g = c.geometry();
    const detail::WorldShape s = detail::MakeWorldShape(g, t.position(), t.rotation(), t.lossyScale());
    if (s.type == ColliderShapeType::Plane) {
      planes.emplace_back(s, g);
      continue;
    }
    Vector3 mn;
    Vector3 mx;
    if (detail::ShapeBounds(s, g, mn, mx)) {
      // The first shape sets the bounds and later ones widen them, so the origin is not drawn in
      // by the zero start values.
      boundsMin = haveBounds ? glm::min(boundsMin, mn) : mn;
      boundsMax = haveBounds ? glm::max(boundsMax, mx) : mx;
      haveBounds = true;
    }
    detail::AppendShapeTriangles(s, g, vertices, triangles, mn, mx);
  }
  // A clip box replaces the measured bounds, and in this method it limits the planes alone. Both
  // corners are needed for it to count.
  if (clipMin != nullptr && clipMax != nullptr) {
    boundsMin = *clipMin;
    boundsMax = *clipMax;
    haveBounds = true;
  }
  for (const auto& [s, g] : planes) {
    // With neither a clip box nor another bounded shape, a plane would have no size to be cut to.
    if (!haveBounds) {
      Log::Warning("PhysicsWorld: a ground plane has nothing to bound it and is left out of the static geometry");
      continue;
    }
    detail::AppendShapeTriangles(s, g, vertices, triangles, boundsMin, boundsMax);
  }
}

}  // namespace engine
