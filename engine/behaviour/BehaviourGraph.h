#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/Node.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Json.h"

namespace engine {

// One variable a graph declares: its name, kind and starting value (a number, a bool, or "@asset" for an
// object; null for the empty value).
struct BlackboardVariableDefinition {
  std::string name;
  BlackboardType type = BlackboardType::Object;
  Json value;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("type", type);
    v("value", value);
  }
};

// A behaviour graph: the blackboard variables it declares and a tree of nodes, shared by every agent that
// runs it. Each agent gets a tree of its own, made afresh from the description, and a blackboard of its own.
// Every blackboard also has "Self", the agent's own object.
//
//   { "$type": "BehaviourGraph",
//     "blackboard": [{"name": "Spot", "type": "Object"}, {"name": "Pause", "type": "Number", "value": 0.5}],
//     "repeat": true,
//     "root": {"$type": "Sequence", "children": [
//       {"$type": "GetClosestAvailableGatheringSpotAction", "Agent": "Self", "GatheringSpot": "Spot"},
//       {"$type": "NavigateToTarget", "Target": "Spot", "stoppingDistance": 0.3},
//       {"$type": "Wait", "seconds": "Pause"}]} }
//
// Loading reads the tree once and links its variables, so unknown node types, bad fields and variables the
// blackboard lacks are content errors of the graph's file. With `repeat` (the default) a graph whose root
// finished starts again at the next tick; without, it stays finished until restarted.
class BehaviourGraph final : public Asset {
 public:
  using RootFactory = std::function<std::unique_ptr<Node>()>;

  static constexpr const char* kSelf = "Self";

  const std::vector<BlackboardVariableDefinition>& variables() const { return variables_; }
  void AddVariable(std::string name, BlackboardType type, Json value = nullptr);
  bool repeat() const { return repeat_; }
  void SetRepeat(bool value) { repeat_ = value; }
  // Graphs built in code: the factory makes each agent's tree (its nodes made with GraphElement::Make).
  void SetRoot(RootFactory factory) { factory_ = std::move(factory); }

  // A new tree for one agent, not yet linked to a blackboard; nullptr when the graph has none. Throws
  // ContentError when the content cannot be read.
  std::unique_ptr<Node> InstantiateRoot() const;
  // Declares the variables (and "Self") with their starting values.
  void FillBlackboard(Blackboard& board) const;

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("blackboard", variables_);
    v("repeat", repeat_);
    v("root", root_);
  }

 protected:
  void OnAfterLoad() override;

 private:
  std::vector<BlackboardVariableDefinition> variables_;
  bool repeat_ = true;
  Json root_;
  RootFactory factory_;
};

}  // namespace engine
