/*
 * Drives a node's status from what its hooks answer. StartNode and UpdateNode pass any answer
 * other than Running to Finish, while EndNode handles a node that is cut short. Both ways of
 * stopping end the children before the node's own OnEnd.
 */
#include "engine/behaviour/Node.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs a hook; an exception is logged under the node's name and turns into a failure.
template <class F>
Node::Status Guarded(const std::string& context, F&& hook) {
  try {
    return hook();
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Error(context + ": unknown exception");
  }
  return Node::Status::Failure;
}

Node::Status Valid(Node::Status answer) {
  // Uninitialized or an out-of-range value becomes Failure, so a hook cannot stop its node without
  // a result.
  return answer == Node::Status::Running || answer == Node::Status::Success ? answer : Node::Status::Failure;
}

}  // namespace

Node::Status Node::StartNode(Node& node) {
  // A restart ends the current run first, so its OnEnd is not skipped.
  if (node.isRunning()) EndNode(node);
  node.status_ = Status::Running;
  const Status answer = Valid(Guarded(node.LogContext(), [&] { return node.OnStart(); }));
  if (answer != Status::Running) node.Finish(answer);
  return node.status_;
}

Node::Status Node::UpdateNode(Node& node) {
  if (!node.isRunning()) return node.status_;
  const Status answer = Valid(Guarded(node.LogContext(), [&] { return node.OnUpdate(); }));
  if (answer != Status::Running) node.Finish(answer);
  return node.status_;
}

void Node::EndNode(Node& node) {
  if (!node.isRunning()) return;
  node.EndChildren();
  // Changed before OnEnd, so an EndNode call on this node from inside that hook returns at once.
  node.status_ = Status::Uninitialized;
  Guarded(node.LogContext(), [&] {
    node.OnEnd();
    return Status::Success;
  });
}

void Node::Finish(Status result) {
  EndChildren();
  status_ = result;
  Guarded(LogContext(), [&] {
    OnEnd();
    return Status::Success;
  });
}

}  // namespace engine
