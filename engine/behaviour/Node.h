#pragma once

#include "engine/behaviour/GraphElement.h"

namespace engine {

// A step of a behaviour graph. The runtime calls OnStart when the node starts (a node started in one tick
// is first updated in the next), OnUpdate on each later tick while it answers Running, and OnEnd once
// whenever it stops: after it answers Success or Failure, and when it is cut short (its graph restarts,
// its agent is disabled or destroyed, or a parent moves on). A hook's exception is logged and the node
// fails.
class Node : public GraphElement {
 public:
  enum class Status { Uninitialized = 0, Running = 1, Success = 2, Failure = 3 };

  ~Node() override = default;

  // Uninitialized before the first start and after being cut short; else the last answer.
  Status status() const { return status_; }
  bool isRunning() const { return status_ == Status::Running; }

  template <class V>
  void Reflect(V&) {}

 protected:
  Node() = default;

  virtual Status OnStart() { return Status::Running; }
  virtual Status OnUpdate() { return Status::Success; }
  virtual void OnEnd() {}

  // For nodes that run others (composites, decorators).
  static Status StartNode(Node& node);
  static Status UpdateNode(Node& node);
  // Cuts a running node short: its running children first, then its OnEnd.
  static void EndNode(Node& node);
  // Cuts the running children short; called before this node's OnEnd.
  virtual void EndChildren() {}

 private:
  friend class BehaviourGraphAgent;

  void Finish(Status result);

  Status status_ = Status::Uninitialized;
};

}  // namespace engine
