#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {

class INavigationAgent;
class NavMeshAgent;

// Walks `Agent` (the agent's own object when it is not set) to `Target` with its NavMeshAgent, or with a
// component implementing INavigationAgent when it has no NavMeshAgent, and succeeds once the two are within
// `stoppingDistance` of each other on the ground plane (x and z). Follows a target that moves. A positive
// `speed` replaces the mover's speed. Fails when there is no target, no mover, or the target cannot be
// reached; stops the mover whenever it ends, also when cut short. A NavMeshAgent stops short at the node's
// stopping distance while the node runs (its own is restored when the node ends).
//
// Content: {"$type": "NavigateToTarget", "Agent": "Self", "Target": "GatheringSpot", "stoppingDistance": 0.5}.
class NavigateToTargetAction final : public Action {
 public:
  BlackboardVariable<Ref<GameObject>> Agent;
  BlackboardVariable<Ref<GameObject>> Target;
  BlackboardVariable<float> speed{0.0f};
  BlackboardVariable<float> stoppingDistance{0.2f};

  template <class V>
  void Reflect(V& v) {
    Action::Reflect(v);
    v("Agent", Agent);
    v("Target", Target);
    v("speed", speed);
    v("stoppingDistance", stoppingDistance);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;
  void OnEnd() override;

 private:
  GameObject* Mover() const;
  bool Arrived(const GameObject& mover, const GameObject& target) const;
  bool Steer(const Vector3& destination);
  void Stop();

  Ref<NavMeshAgent> navAgent_;
  Ref<INavigationAgent> customAgent_;
  Vector3 destination_{0.0f, 0.0f, 0.0f};
  float agentStoppingDistance_ = 0.0f;
};

}  // namespace engine
