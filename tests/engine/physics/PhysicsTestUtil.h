/*
 * Gives physics tests a ready world, short helpers that place named shapes in it, and a component
 * that records the physics callbacks it receives. A test derives from the fixture, adds shapes,
 * then steps the world or queries it through the physics reference. Callback results are read from
 * a log component on one of the objects, as strings in the order they arrived.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using engine::Vector3;

// A world with its physics and helpers to drop simple shapes into it.
class PhysicsFixture : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  // Initialised from world, so it must stay declared after it.
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();

  // Position and layer are set before the caller adds a component, so a collider from Box or
  // Sphere is added to an object already in its place and on its layer.
  engine::GameObject* Make(const std::string& name, const Vector3& position, int layer = 0) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    return go;
  }
  engine::BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    auto* box = Make(name, position, layer)->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  engine::SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius, int layer = 0) {
    auto* sphere = Make(name, position, layer)->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }
  // Whole fixed steps of 0.02 s.
  void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
};

// Writes every physics message it gets as "<message> <other object's name>".
class MessageLog : public engine::Component {
 public:
  std::vector<std::string> messages;
  // Optional. It runs after the message is stored, so it can already see it in messages, and it is
  // given the message without the other object's name.
  std::function<void(const std::string&)> onMessage;

  void OnTriggerEnter(engine::Collider& other) override { Record("TriggerEnter", other.gameObject().name()); }
  void OnTriggerExit(engine::Collider& other) override { Record("TriggerExit", other.gameObject().name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    // Kept apart from lastCollision, which an exit overwrites: the contacts of the last enter can
    // still be read after the objects part.
    lastContacts = c.contacts;
    lastCollision = c;
    Record("CollisionEnter", c.gameObject->name());
  }
  void OnCollisionExit(const engine::Collision& c) override {
    lastCollision = c;
    Record("CollisionExit", c.gameObject->name());
  }

  std::vector<engine::ContactPoint> lastContacts;
  engine::Collision lastCollision;

 private:
  void Record(const std::string& message, const std::string& other) {
    messages.push_back(message + " " + other);
    if (onMessage) onMessage(message);
  }
};

}  // namespace physics_test
