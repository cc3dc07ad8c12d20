#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"

namespace game {

// Typed publish/subscribe channel. The level scope makes one instance of each registered channel per level,
// so raisers and listeners meet without knowing each other. Delivery is synchronous, in subscription order,
// to the subscribers present when the raise began; a handler's exception stops delivery and reaches the raiser.
template <class T>
class BaseEventChannel {
 public:
  using Handler = std::function<void(const T&)>;

  // Current subscribers; adding appends (a handler added twice runs twice), removing takes the last occurrence.
  engine::Event<const T&> onEventRaised;

  BaseEventChannel() = default;
  BaseEventChannel(const BaseEventChannel&) = delete;
  BaseEventChannel& operator=(const BaseEventChannel&) = delete;

  void RaiseEvent(const T& value) { onEventRaised.Invoke(value); }

  template <class O>
  void Subscribe(std::type_identity_t<O>* listener, void (O::*handler)(const T&)) {
    onEventRaised.Add(listener, handler);
  }
  // A lambda identified by a key of the caller's choosing (usually the listener's `this`).
  void Subscribe(const void* key, Handler handler) { onEventRaised.Add(key, std::move(handler)); }
  engine::EventHandlerId Subscribe(Handler handler) { return onEventRaised.Add(std::move(handler)); }

  template <class O>
  void UnSubscribe(std::type_identity_t<O>* listener, void (O::*handler)(const T&)) {
    onEventRaised.Remove(listener, handler);
  }
  void UnSubscribe(const void* key) { onEventRaised.Remove(key); }
  void UnSubscribe(engine::EventHandlerId id) { onEventRaised.Remove(id); }
};

}  // namespace game
