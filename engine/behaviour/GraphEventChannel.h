#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/behaviour/Blackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A message channel between behaviour graphs (and anything else) that carries `N` scene objects. A message
// sent from blackboard variables reads the first N of them as scene objects; one of another kind, or
// missing, reads as none. A handler made from variables writes the message's objects into them before it
// calls back, which is how a graph waits for a message. Listeners are called in the order they registered;
// one registered during a message hears from the next, one unregistered during it hears no more.
template <std::size_t N>
class GraphEventChannel {
 public:
  using Message = std::array<Ref<GameObject>, N>;
  using Handler = std::function<void(const Message&)>;
  using ListenerId = std::size_t;

  virtual ~GraphEventChannel() = default;

  void SendEventMessage(const Message& message) {
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
      if (IsRegistered(listener.id)) listener.handler(message);
    }
  }
  void SendEventMessage(std::span<BlackboardSlot* const> variables) { SendEventMessage(Read(variables)); }

  // The variables must outlive the handler (they are its graph's own).
  Handler CreateEventHandler(std::span<BlackboardSlot* const> variables, std::function<void()> callback) const {
    std::vector<BlackboardSlot*> targets(variables.begin(), variables.end());
    return [targets = std::move(targets), callback = std::move(callback)](const Message& message) {
      for (std::size_t i = 0; i < N && i < targets.size(); ++i) {
        if (targets[i] != nullptr && targets[i]->type == BlackboardType::Object) {
          Blackboard::Write(*targets[i], Ref<GameObject>(message[i]));
        }
      }
      if (callback) callback();
    };
  }

  ListenerId RegisterListener(Handler handler) {
    listeners_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  // An id not registered (or already removed) changes nothing.
  void UnregisterListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    ListenerId id;
    Handler handler;
  };

  static Message Read(std::span<BlackboardSlot* const> variables) {
    Message message;
    for (std::size_t i = 0; i < N && i < variables.size(); ++i) {
      const BlackboardSlot* slot = variables[i];
      if (slot != nullptr && slot->type == BlackboardType::Object) {
        message[i] = Blackboard::Read<Ref<GameObject>>(*slot);
      }
    }
    return message;
  }
  bool IsRegistered(ListenerId id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const Listener& listener) { return listener.id == id; });
  }

  std::vector<Listener> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
