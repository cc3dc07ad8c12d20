/*
 * Alternates between updating the child and starting a new round, with roundDue_ carrying that
 * choice to the next tick.
 */
#include "engine/behaviour/Repeat.h"

namespace engine {

Node::Status Repeat::OnStart() {
  rounds_ = 0;
  roundDue_ = false;
  if (!child_) return Status::Failure;
  conditions_.Start();
  return NextRound();
}

Node::Status Repeat::OnUpdate() {
  if (roundDue_) {
    roundDue_ = false;
    return NextRound();
  }
  return AfterAnswer(UpdateNode(*child_));
}

void Repeat::OnEnd() {
  roundDue_ = false;
  conditions_.End();
}

void Repeat::EndChildren() {
  if (child_) EndNode(*child_);
}

Node::Status Repeat::NextRound() {
  if (!conditions_.empty() && !conditions_.Evaluate()) return Status::Success;
  return AfterAnswer(StartNode(*child_));
}

Node::Status Repeat::AfterAnswer(Status answer) {
  if (answer == Status::Running) return Status::Running;
  ++rounds_;
  if (until_ == RepeatUntil::Success && answer == Status::Success) return Status::Success;
  if (until_ == RepeatUntil::Failure && answer == Status::Failure) return Status::Failure;
  // Checked after until_, so with a count of 3 and until Failure, a failure in round three answers
  // Failure, while a success there ends the repeat with Success.
  if (count_ > 0 && rounds_ >= count_) return Status::Success;
  roundDue_ = true;
  return Status::Running;
}

}  // namespace engine
