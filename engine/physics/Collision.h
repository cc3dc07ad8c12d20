#pragma once

#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One contact of a solid collision, seen from the receiving side: the normal points from the other collider
// towards this one, and separation is negative while the two penetrate.
struct ContactPoint {
  Vector3 point{0.0f, 0.0f, 0.0f};
  Vector3 normal{0.0f, 0.0f, 0.0f};
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit receive: the other side of the pair. Pointers are valid during the callback.
// Exits carry no contacts.
struct Collision {
  // The collider hit and its object.
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  // The Rigidbody it moves with, or nullptr.
  Rigidbody* rigidbody = nullptr;
  // The object of the Rigidbody or CharacterController it moves with (the player's root when the pickup
  // sphere on its child was hit); the collider's own object when it moves with nothing.
  GameObject* bodyObject = nullptr;
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
