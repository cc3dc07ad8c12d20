/*
 * Ties graph elements to their agent and blackboard and names them in messages. A binder visit
 * stores the agent, then calls the function recorded by Make, which reflects the element back into
 * the binder and so recurses into the elements it owns. Until that visit agent_ is null, so the
 * object, world and blackboard accessors must not be used earlier.
 */
#include "engine/behaviour/GraphElement.h"

#include <typeinfo>

#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeName.h"

namespace engine {
namespace {

// "game::GatherResourcesAction" -> "GatherResourcesAction".
std::string ShortName(const GraphElement& element) {
  std::string name = DemangledName(typeid(element));
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void GraphElement::Bind(VariableBinder& binder) { binder.Bind(*this); }

GameObject& GraphElement::gameObject() const { return agent_->gameObject(); }
World& GraphElement::world() const { return agent_->world(); }
Blackboard& GraphElement::blackboard() const { return agent_->blackboard(); }

std::string GraphElement::LogContext() const {
  return (agent_ != nullptr ? agent_->gameObject().name() : std::string("behaviour graph")) + ": " + ShortName(*this);
}

void VariableBinder::Bind(GraphElement& element) {
  element.agent_ = agent_;
  elements_.push_back(&element);
  // Stays on the path while the fields are visited, so a problem inside a nested element starts
  // like "Repeat > WaitAction: ".
  path_.push_back(ShortName(element));
  if (element.bind_ != nullptr) {
    element.bind_(element, *this);
  } else {
    problems_.push_back(Where() + "made without GraphElement::Make (or registered without RegisterBehaviourNode)");
  }
  path_.pop_back();
}

std::string VariableBinder::Where() const {
  std::string where;
  for (const std::string& step : path_) where += (where.empty() ? "" : " > ") + step;
  return where + ": ";
}

}  // namespace engine
