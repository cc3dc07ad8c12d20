/*
 * Starts the conditions in list order and ends them in reverse, skipping null entries.
 */
#include "engine/behaviour/ConditionList.h"

namespace engine {

void ConditionList::Start() {
  for (auto& condition : conditions) {
    if (condition) condition->Start();
  }
}

bool ConditionList::Evaluate() {
  for (auto& condition : conditions) {
    if (!condition) continue;
    const bool holds = condition->Evaluate();
    if (requireAll && !holds) return false;
    if (!requireAll && holds) return true;
  }
  // Nothing decided early: under requireAll no condition failed, otherwise none held. A list of
  // only nulls answers like an empty one.
  return requireAll;
}

void ConditionList::End() {
  for (auto it = conditions.rbegin(); it != conditions.rend(); ++it) {
    if (*it) (*it)->End();
  }
}

}  // namespace engine
