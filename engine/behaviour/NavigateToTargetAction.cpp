/*
 * Steers a mover towards a target object through whichever of two movement components it carries.
 * OnStart picks the component and sends it off, OnUpdate checks arrival and sends a new goal when
 * the target has moved, and OnEnd halts the mover and drops both references. OnEnd also follows a
 * failed start, so Stop has to cope with neither reference being set.
 */
#include "engine/behaviour/NavigateToTargetAction.h"

#include <algorithm>

#include "engine/behaviour/INavigationAgent.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

Node::Status NavigateToTargetAction::OnStart() {
  GameObject* mover = Mover();
  GameObject* target = Target.Value().Get();
  if (mover == nullptr || target == nullptr) return Status::Failure;
  navAgent_.Reset(mover->GetComponent<NavMeshAgent>());
  // At most one of the two references is set; NavMeshAgent wins when the object has both.
  customAgent_.Reset(navAgent_ ? nullptr : mover->GetComponent<INavigationAgent>());
  if (!navAgent_ && !customAgent_) {
    Log::Warning(LogContext() + ": " + mover->name() + " has no NavMeshAgent or INavigationAgent to move it");
    return Status::Failure;
  }
  if (NavMeshAgent* nav = navAgent_.Get()) {
    // Saved before it is overwritten, so Stop can put it back. Returns below this point still lead
    // to OnEnd, even an immediate Success.
    agentStoppingDistance_ = nav->stoppingDistance();
    nav->SetStoppingDistance(std::max(0.0f, stoppingDistance.Value()));
  }
  if (const float s = speed.Value(); s > 0.0f) {
    if (NavMeshAgent* nav = navAgent_.Get()) {
      nav->SetSpeed(s);
    } else {
      customAgent_->SetSpeed(s);
    }
  }
  if (Arrived(*mover, *target)) return Status::Success;
  return Steer(target->transform().position()) ? Status::Running : Status::Failure;
}

Node::Status NavigateToTargetAction::OnUpdate() {
  GameObject* mover = Mover();
  GameObject* target = Target.Value().Get();
  if (mover == nullptr || target == nullptr || (!navAgent_ && !customAgent_)) return Status::Failure;
  if (Arrived(*mover, *target)) return Status::Success;
  const Vector3 goal = target->transform().position();
  // The distance is squared, so 1e-4 means the target must be more than 0.01 units from the last
  // goal sent, height included, before a new path is requested.
  if (glm::dot(goal - destination_, goal - destination_) > 1e-4f && !Steer(goal)) return Status::Failure;
  return Status::Running;
}

void NavigateToTargetAction::OnEnd() {
  Stop();
  navAgent_.Reset();
  customAgent_.Reset();
}

GameObject* NavigateToTargetAction::Mover() const {
  // A linked or non-empty Agent that yields no object gives null, and the node fails rather than
  // moving its own object.
  if (Agent.isLinked() || !Agent.IsEmpty()) return Agent.Value().Get();
  return &gameObject();
}

bool NavigateToTargetAction::Arrived(const GameObject& mover, const GameObject& target) const {
  const Vector3 from = mover.transform().position();
  const Vector3 to = target.transform().position();
  const Vector2 flat(to.x - from.x, to.z - from.z);
  const float reach = std::max(0.0f, stoppingDistance.Value());
  // Both sides are squared, which avoids a root: an offset of 3 in x and 4 in z gives 25, within a
  // reach of 5 whatever the height difference.
  return glm::dot(flat, flat) <= reach * reach;
}

bool NavigateToTargetAction::Steer(const Vector3& destination) {
  destination_ = destination;
  if (NavMeshAgent* nav = navAgent_.Get()) return nav->SetDestination(destination);
  if (INavigationAgent* custom = customAgent_.Get()) return custom->SetDestination(destination);
  return false;
}

void NavigateToTargetAction::Stop() {
  if (NavMeshAgent* nav = navAgent_.Get()) {
    nav->ResetPath();
    nav->SetStoppingDistance(agentStoppingDistance_);
  } else if (INavigationAgent* custom = customAgent_.Get()) {
    custom->ResetPath();
  }
}

}  // namespace engine
