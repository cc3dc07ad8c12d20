/*
 * Registers the behaviour graph's asset, component, node and condition types with a TypeRegistry,
 * under the names content gives them. The Node and Condition roots go in as plain records, while
 * the node types go through RegisterBehaviourNode, which also installs a factory where the type is
 * concrete and default-constructible.
 */
#include "engine/behaviour/BehaviourContentTypes.h"

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/behaviour/Branch.h"
#include "engine/behaviour/CheckCondition.h"
#include "engine/behaviour/Composite.h"
#include "engine/behaviour/NavigateToTargetAction.h"
#include "engine/behaviour/Repeat.h"
#include "engine/behaviour/Selector.h"
#include "engine/behaviour/Sequence.h"
#include "engine/behaviour/WaitAction.h"

namespace engine {

void RegisterBehaviourContentTypes(TypeRegistry& types) {
  types.RegisterAsset<BehaviourGraph>("BehaviourGraph");
  types.RegisterComponent<BehaviourGraphAgent>("BehaviourGraphAgent");

  types.RegisterRecord<Node>("Node");
  RegisterBehaviourNode<Action, Node>(types, "Action");
  RegisterBehaviourNode<Composite, Node>(types, "Composite");
  RegisterBehaviourNode<Sequence, Composite>(types, "Sequence");
  RegisterBehaviourNode<Selector, Composite>(types, "Selector");
  RegisterBehaviourNode<Repeat, Node>(types, "Repeat");
  RegisterBehaviourNode<Branch, Node>(types, "Branch");
  RegisterBehaviourNode<CheckCondition, Node>(types, "CheckCondition");
  // The content name is not the class name here: content writes "Wait" for a WaitAction.
  RegisterBehaviourNode<WaitAction, Action>(types, "Wait");
  RegisterBehaviourNode<NavigateToTargetAction, Action>(types, "NavigateToTarget");

  types.RegisterRecord<Condition>("Condition");
}

}  // namespace engine
