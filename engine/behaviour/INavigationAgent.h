#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace engine {

// What the navigate node drives when the agent's object has no NavMeshAgent: a component that walks its
// object towards a point some other way (a scripted mover, a test's fake).
class INavigationAgent : public ObjectInterface {
 public:
  virtual ~INavigationAgent() = default;

  // False when the point cannot be reached.
  virtual bool SetDestination(const Vector3& target) = 0;
  // Stops and forgets the destination.
  virtual void ResetPath() = 0;
  virtual void SetSpeed(float speed) = 0;
};

}  // namespace engine
