#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"

namespace bench {

// A Bullet world as a program written straight on Bullet keeps it: the baselines' side of a comparison.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareWorld() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~BareWorld() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // Static for mass 0. The layer goes in the user index, as a bare program would keep it.
  btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, const engine::Vector3& position, float mass,
                   int layer = 0) {
    shapes.push_back(std::move(shape));
    return Add(*shapes.back(), position, mass, layer);
  }

  // A body on a shape the caller keeps (many bodies may share one).
  btRigidBody& Add(btCollisionShape& shape, const engine::Vector3& position, float mass, int layer = 0) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z));
    // The engine's angular drag default of 0.05 per second, as damping.
    if (mass > 0) info.m_angularDamping = static_cast<btScalar>(1.0 - std::exp(-0.05));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(layer);
    // The engine keeps moving bodies awake; so does this world.
    if (mass > 0) body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return *bodies.back();
  }

  // Moved by the program rather than the simulation, and kept awake.
  btRigidBody& AddKinematic(btCollisionShape& shape, const engine::Vector3& position) {
    btRigidBody& body = Add(shape, position, 0.0f);
    world.removeRigidBody(&body);
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);
    return body;
  }
};

}  // namespace bench
