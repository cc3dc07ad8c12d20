/*
 * Reaches its answer within OnStart and ends the conditions again in OnEnd.
 */
#include "engine/behaviour/CheckCondition.h"

namespace engine {

Node::Status CheckCondition::OnStart() {
  conditions_.Start();
  return conditions_.Evaluate() ? Status::Success : Status::Failure;
}

void CheckCondition::OnEnd() { conditions_.End(); }

}  // namespace engine
