#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class BehaviourGraphAgent;
class Blackboard;
class GameObject;
class VariableBinder;
class World;

// Base of what a behaviour graph is made of (nodes and conditions). Elements are made with Make<T>(), which
// also records how to link T's blackboard variables (from T's Reflect), so one mechanism serves graphs read
// from content and graphs built in code. Content registers node types with RegisterBehaviourNode, which
// makes them the same way.
class GraphElement {
 public:
  virtual ~GraphElement() = default;
  GraphElement(const GraphElement&) = delete;
  GraphElement& operator=(const GraphElement&) = delete;

  template <class T, class... A>
  static std::unique_ptr<T> Make(A&&... args);

  // Links this element's variables (and those of the elements it owns) to `binder`'s blackboard.
  void Bind(VariableBinder& binder);

 protected:
  GraphElement() = default;

  // The agent running the graph, and what it reaches. Valid inside the node and condition hooks.
  BehaviourGraphAgent& agent() const { return *agent_; }
  GameObject& gameObject() const;
  World& world() const;
  Blackboard& blackboard() const;

  // "<agent object>: <element type>", for messages.
  std::string LogContext() const;

 private:
  friend class VariableBinder;

  using BindFunction = void (*)(GraphElement&, VariableBinder&);

  BindFunction bind_ = nullptr;
  BehaviourGraphAgent* agent_ = nullptr;
};

}  // namespace engine

// Make's definition needs the binder complete.
#include "engine/behaviour/VariableBinder.h"

namespace engine {

template <class T, class... A>
std::unique_ptr<T> GraphElement::Make(A&&... args) {
  static_assert(std::is_base_of_v<GraphElement, T>, "Make builds nodes and conditions");
  auto element = std::make_unique<T>(std::forward<A>(args)...);
  element->GraphElement::bind_ = [](GraphElement& self, VariableBinder& binder) {
    static_cast<T&>(self).Reflect(binder);
  };
  return element;
}

}  // namespace engine
