/*
 * Tries the children from a cursor kept between ticks: Failure moves on to the next one, while
 * Running or Success is returned straight away.
 */
#include "engine/behaviour/Selector.h"

namespace engine {

Node::Status Selector::OnStart() {
  current_ = 0;
  return StartFromCurrent();
}

Node::Status Selector::OnUpdate() {
  while (current_ < children_.size() && !children_[current_]) ++current_;
  if (current_ >= children_.size()) return Status::Failure;
  const Status answer = UpdateNode(*children_[current_]);
  if (answer != Status::Failure) return answer;
  ++current_;
  return StartFromCurrent();
}

Node::Status Selector::StartFromCurrent() {
  for (; current_ < children_.size(); ++current_) {
    if (!children_[current_]) continue;
    const Status answer = StartNode(*children_[current_]);
    if (answer != Status::Failure) return answer;
  }
  // Also the answer when there are no children or only null ones.
  return Status::Failure;
}

}  // namespace engine
