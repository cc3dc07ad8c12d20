/*
 * Chooses a child once in OnStart and keeps it in chosen_, through which later updates and ending
 * reach that child until OnEnd clears it.
 */
#include "engine/behaviour/Branch.h"

namespace engine {

Node::Status Branch::OnStart() {
  conditions_.Start();
  const bool held = conditions_.Evaluate();
  chosen_ = held ? whenTrue_.get() : whenFalse_.get();
  if (chosen_ == nullptr) return held ? Status::Success : Status::Failure;
  return StartNode(*chosen_);
}

Node::Status Branch::OnUpdate() {
  if (chosen_ == nullptr) return Status::Failure;
  return UpdateNode(*chosen_);
}

void Branch::OnEnd() {
  chosen_ = nullptr;
  conditions_.End();
}

void Branch::EndChildren() {
  if (chosen_ != nullptr) EndNode(*chosen_);
}

}  // namespace engine
