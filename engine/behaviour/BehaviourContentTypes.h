#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/behaviour/Condition.h"
#include "engine/behaviour/GraphElement.h"
#include "engine/behaviour/Node.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Registers the behaviour-graph runtime for content: the BehaviourGraph asset, the BehaviourGraphAgent
// component, the node bases (Node, Action, Composite) and built-in nodes (Sequence, Selector, Repeat, Branch,
// CheckCondition, Wait, NavigateToTarget), and the Condition base.
void RegisterBehaviourContentTypes(TypeRegistry& types);

// A node type for content, under its direct registered base (Action for the game's actions). Nodes must be
// registered this way, not with RegisterRecord alone: content nodes are then made with GraphElement::Make,
// which lets the runtime link their blackboard variables.
//   RegisterBehaviourNode<GatherResourcesAction, engine::Action>(types, "GatherResourcesAction");
template <class T, class Base>
TypeRegistry::Builder<T> RegisterBehaviourNode(TypeRegistry& types, std::string name) {
  static_assert(std::is_base_of_v<Node, Base> && std::is_base_of_v<Base, T>, "a node registers under a node base");
  auto builder = types.RegisterRecord<T, Base>(std::move(name));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    builder.Factory([] { return GraphElement::Make<T>(); });
  }
  return builder;
}

// The same for conditions, under Condition or a registered condition base.
template <class T, class Base = Condition>
TypeRegistry::Builder<T> RegisterBehaviourCondition(TypeRegistry& types, std::string name) {
  static_assert(std::is_base_of_v<Condition, Base> && std::is_base_of_v<Base, T>,
                "a condition registers under a condition base");
  auto builder = types.RegisterRecord<T, Base>(std::move(name));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    builder.Factory([] { return GraphElement::Make<T>(); });
  }
  return builder;
}

}  // namespace engine
