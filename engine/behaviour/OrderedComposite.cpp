/*
 * Walks the children with a cursor kept between ticks, so an update resumes the child left
 * running; null children are passed over.
 */
#include "engine/behaviour/OrderedComposite.h"

namespace engine {

Node::Status OrderedComposite::OnStart() {
  current_ = 0;
  return StartFromCurrent();
}

Node::Status OrderedComposite::OnUpdate() {
  while (current_ < children_.size() && !children_[current_]) ++current_;
  if (current_ >= children_.size()) return continueOn_;
  const Status answer = UpdateNode(*children_[current_]);
  if (answer != continueOn_) return answer;
  // Moves past the finished child, which StartFromCurrent would otherwise start again.
  ++current_;
  return StartFromCurrent();
}

Node::Status OrderedComposite::StartFromCurrent() {
  for (; current_ < children_.size(); ++current_) {
    if (!children_[current_]) continue;
    const Status answer = StartNode(*children_[current_]);
    if (answer != continueOn_) return answer;
  }
  return continueOn_;
}

}  // namespace engine
