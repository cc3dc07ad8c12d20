#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>

namespace engine {

// A content-bindable method of one live object, as found by TypeRegistry::FindMethod: no argument, or one
// argument of type `argumentType`. `Invoke` takes a pointer to a value of that type (nullptr for none).
// It calls the object it was found on: keep a Ref to the target and check it before invoking.
struct BoundMethod {
  std::string name;
  std::optional<std::type_index> argumentType;  // empty: no argument
  std::function<void(const void* argument)> invoke;

  bool TakesArgument() const { return argumentType.has_value(); }
  void Invoke() const { invoke(nullptr); }
  template <class A>
  bool InvokeWith(const A& argument) const {
    if (!argumentType || *argumentType != std::type_index(typeid(A))) return false;
    invoke(&argument);
    return true;
  }
};

}  // namespace engine
