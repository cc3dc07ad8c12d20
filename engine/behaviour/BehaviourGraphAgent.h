#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/Node.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

class GraphElement;

// Runs a behaviour graph on its object, with a blackboard and a tree of its own. The graph ticks once per
// frame in this component's Update: the first tick starts the root, later ticks update what runs. Disabling
// the component, destroying it and Restart end every running node (deepest first, each OnEnd once); the next
// tick after a restart, or after the component is enabled again, starts the graph from its root. Asked from
// inside a node's hook, ending waits until that tick is over.
class BehaviourGraphAgent final : public Component {
 public:
  BehaviourGraph* graph() const { return graph_.Get(); }
  // Ends what runs and makes a new blackboard and tree for `graph`.
  void SetGraph(BehaviourGraph* graph);

  // The agent's variables: the graph's declarations and "Self" (this object). Made on first use, so they
  // can be set before the object first wakes.
  Blackboard& blackboard();
  template <BlackboardValue T>
  bool SetVariableValue(std::string_view name, const T& value) {
    return blackboard().Set(name, value);
  }
  template <BlackboardValue T>
  bool GetVariableValue(std::string_view name, T& out) {
    return blackboard().TryGet(name, out);
  }

  // Ends every running node; the graph starts again from its root at the next tick.
  void Restart();

  // The agent's tree (nullptr without a graph) and the answer of its root.
  Node* root() const { return root_.get(); }
  Node::Status status() const { return root_ ? root_->status() : Node::Status::Uninitialized; }
  // The first node or condition of type T in the tree, depth first.
  template <class T>
  T* Find() const {
    for (GraphElement* element : elements_) {
      if (auto* found = dynamic_cast<T*>(element)) return found;
    }
    return nullptr;
  }

  template <class V>
  void Reflect(V& v) {
    v("graph", graph_);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Build();
  void EndRunning();
  void ApplyPending();

  AssetRef<BehaviourGraph> graph_;
  std::unique_ptr<Blackboard> blackboard_;
  std::unique_ptr<Node> root_;
  std::vector<GraphElement*> elements_;
  bool built_ = false;
  bool repeat_ = true;
  bool finished_ = false;
  bool ticking_ = false;
  bool endPending_ = false;
  bool restartPending_ = false;
  bool graphPending_ = false;
  AssetRef<BehaviourGraph> pendingGraph_;
};

}  // namespace engine
