#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/reflect/BoundMethod.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

// An event with two kinds of listeners:
// - content listeners: a target (an object, a component or a data asset) and the name of one of its
//   reflected methods (`v.Method("Pressed", &PlayLevelButton::Pressed)`), read from content (see
//   PersistentCall for the form). They are called first, in their order; one whose target was destroyed is
//   skipped;
// - code listeners, added and removed at run time with the rules of Event (identity, duplicates, a raise
//   delivers to a snapshot).
// No argument or one. A listener's exception stops the raise and reaches the raiser, as with Event.
//
// As a reflected field it reads and writes its content listeners: `v("onClick", onClick);`.
template <class... Args>
class BindableEvent {
  static_assert(sizeof...(Args) <= 1, "a bindable event carries no argument or one");

 public:
  using Handler = typename Event<Args...>::Handler;

  // Content listeners (tools and tests may add them in code too).
  template <class T, class R>
  void AddPersistentListener(T& target, std::string methodName, R (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>, "a listener target is an engine object");
    T* self = &target;
    BoundMethod bound{methodName, std::nullopt, {}};
    if constexpr (sizeof...(Args) == 0) {
      bound.invoke = [self, method](const void*) { (self->*method)(); };
    } else {
      bound.argumentType = std::type_index(typeid(Argument));
      bound.invoke = [self, method](const void* argument) { (self->*method)(*static_cast<const Argument*>(argument)); };
    }
    persistent_.emplace_back(&target, std::move(methodName), std::move(bound));
  }
  template <class T, class R>
  requires(sizeof...(Args) == 1) void AddPersistentListener(T& target, std::string methodName, R (T::*method)()) {
    static_assert(std::is_base_of_v<Object, T>, "a listener target is an engine object");
    T* self = &target;
    persistent_.emplace_back(&target, methodName,
                             BoundMethod{methodName, std::nullopt, [self, method](const void*) { (self->*method)(); }});
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  // nullptr when the target was destroyed.
  Object* GetPersistentTarget(int index) const { return persistent_.at(static_cast<std::size_t>(index)).target(); }
  const std::string& GetPersistentMethodName(int index) const {
    return persistent_.at(static_cast<std::size_t>(index)).methodName();
  }
  void ClearPersistentListeners() { persistent_.clear(); }

  // Code listeners.
  template <class T>
  void AddListener(std::type_identity_t<T>* object, void (T::*method)(Args...)) {
    runtime_.Add(object, method);
  }
  template <class T>
  void RemoveListener(std::type_identity_t<T>* object, void (T::*method)(Args...)) {
    runtime_.Remove(object, method);
  }
  void AddListener(const void* key, Handler handler) { runtime_.Add(key, std::move(handler)); }
  void RemoveListener(const void* key) { runtime_.Remove(key); }
  EventHandlerId AddListener(Handler handler) { return runtime_.Add(std::move(handler)); }
  void RemoveListener(EventHandlerId id) { runtime_.Remove(id); }
  // Removes the code listeners only; content listeners stay.
  void RemoveAllListeners() { runtime_.Clear(); }
  int listenerCount() const { return runtime_.Count(); }

  void Invoke(Args... args) const {
    if (!persistent_.empty()) {
      // A copy, so a listener that rebinds the event does not pull the list from under the loop.
      const std::vector<PersistentCall> calls = persistent_;
      for (const PersistentCall& call : calls) {
        if constexpr (sizeof...(Args) == 0) {
          call.Invoke(nullptr);
        } else {
          const Argument argument(args...);
          call.Invoke(&argument);
        }
      }
    }
    runtime_.Invoke(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  // Content form: the list of content listeners.
  void ReadContent(IContentContext& context, const Json& value, const std::string& path) {
    std::optional<std::type_index> argument;
    if constexpr (sizeof...(Args) == 1) argument = std::type_index(typeid(Argument));
    persistent_ = PersistentCall::ReadList(context, value, path, argument);
  }
  Json WriteContent(IContentWriteContext& context) const { return PersistentCall::WriteList(context, persistent_); }

 private:
  template <class... A>
  struct First {
    using Type = void;
  };
  template <class A>
  struct First<A> {
    using Type = std::remove_cvref_t<A>;
  };
  using Argument = typename First<Args...>::Type;

  std::vector<PersistentCall> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine
