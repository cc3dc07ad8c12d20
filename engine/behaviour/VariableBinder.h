#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/behaviour/BlackboardVariable.h"

namespace engine {

class BehaviourGraphAgent;
class Blackboard;
class GraphElement;

namespace binder_detail {

template <class T>
struct IsVariable : std::false_type {};
template <class T>
struct IsVariable<BlackboardVariable<T>> : std::true_type {};

template <class T>
struct OwnedElement : std::false_type {};
template <class T>
struct OwnedElement<std::unique_ptr<T>> : std::is_base_of<GraphElement, T> {};

template <class T>
struct OwnedElements : std::false_type {};
template <class T, class A>
struct OwnedElements<std::vector<std::unique_ptr<T>, A>> : std::is_base_of<GraphElement, T> {};

}  // namespace binder_detail

// Reflect visitor that links every BlackboardVariable of a graph to one blackboard and hands the elements
// their agent, walking into the nodes and conditions each element owns. What cannot be linked is collected
// as "<element path>: <field>: <problem>".
class VariableBinder {
 public:
  VariableBinder(Blackboard& board, BehaviourGraphAgent* agent) : board_(board), agent_(agent) {}

  void Bind(GraphElement& element);

  template <class F>
  void operator()(std::string_view name, F& field) {
    if constexpr (binder_detail::IsVariable<F>::value) {
      const std::string problem = field.Bind(board_);
      if (!problem.empty()) problems_.push_back(Where() + std::string(name) + ": " + problem);
    } else if constexpr (binder_detail::OwnedElement<F>::value) {
      if (field) Bind(*field);
    } else if constexpr (binder_detail::OwnedElements<F>::value) {
      for (auto& element : field) {
        if (element) Bind(*element);
      }
    }
  }
  template <class F>
  void operator()(std::string_view name, F& field, std::initializer_list<std::string_view>) {
    (*this)(name, field);
  }
  template <class M>
  void Method(std::string_view, M) {}

  const std::vector<std::string>& problems() const { return problems_; }
  // Every element bound, depth first.
  const std::vector<GraphElement*>& elements() const { return elements_; }

 private:
  std::string Where() const;

  Blackboard& board_;
  BehaviourGraphAgent* agent_;
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
  std::vector<GraphElement*> elements_;
};

}  // namespace engine
