/*
 * Works through the children from a cursor kept between ticks: Success moves on to the next one,
 * while Running or Failure is returned straight away.
 */
#include "engine/behaviour/Sequence.h"

namespace engine {

Node::Status Sequence::OnStart() {
  current_ = 0;
  return StartFromCurrent();
}

Node::Status Sequence::OnUpdate() {
  while (current_ < children_.size() && !children_[current_]) ++current_;
  if (current_ >= children_.size()) return Status::Success;
  const Status answer = UpdateNode(*children_[current_]);
  if (answer != Status::Success) return answer;
  ++current_;
  return StartFromCurrent();
}

Node::Status Sequence::StartFromCurrent() {
  for (; current_ < children_.size(); ++current_) {
    if (!children_[current_]) continue;
    const Status answer = StartNode(*children_[current_]);
    if (answer != Status::Success) return answer;
  }
  // Also the answer when there are no children or only null ones.
  return Status::Success;
}

}  // namespace engine
