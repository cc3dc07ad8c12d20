/*
 * Adds up tick time until it reaches seconds, which is read again on each update rather than fixed
 * at the start.
 */
#include "engine/behaviour/WaitAction.h"

#include "engine/core/World.h"

namespace engine {

Node::Status WaitAction::OnStart() {
  elapsed_ = 0.0f;
  return seconds.Value() > 0.0f ? Status::Running : Status::Success;
}

Node::Status WaitAction::OnUpdate() {
  const Time& time = world().time();
  elapsed_ += unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  return elapsed_ >= seconds.Value() ? Status::Success : Status::Running;
}

}  // namespace engine
