#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

// Handle for a handler added without an identity of its own. Only meaningful to the Event that issued it.
class EventHandlerId {
 public:
  constexpr EventHandlerId() = default;
  constexpr bool IsValid() const { return value != 0; }
  friend constexpr bool operator==(EventHandlerId, EventHandlerId) = default;

 private:
  template <class...>
  friend class Event;
  constexpr explicit EventHandlerId(std::uint64_t v) : value(v) {}

  std::uint64_t value = 0;
};

// Multicast callback. Adding appends (duplicates allowed); removing takes out the last equal occurrence and
// ignores an absent one. A raise delivers to the handlers present when it started, so handlers may add or
// remove during it; a handler's exception stops delivery and propagates to the raiser.
// Handlers are equal when they have the same object and member function, the same key, or the same id.
// Not thread-safe: add, remove and raise from one thread at a time.
template <class... Args>
class Event {
  static_assert(!(std::is_rvalue_reference_v<Args> || ...), "one rvalue cannot be handed to several handlers");

 public:
  using Handler = std::function<void(Args...)>;

  template <class T>
  void Add(std::type_identity_t<T>* obj, void (T::*method)(Args...)) {
    Append(MemberIdentity(obj, method), BindMember(obj, method));
  }
  template <class T>
  void Add(const std::type_identity_t<T>* obj, void (T::*method)(Args...) const) {
    Append(MemberIdentity(obj, method), BindMember(obj, method));
  }
  // Lambda with a caller-chosen identity (usually the subscriber's `this`).
  void Add(const void* key, Handler fn) {
    REDOUBT_ASSERT(key != nullptr, "Event::Add: null key");
    Append(KeyIdentity(key), std::move(fn));
  }
  // Lambda identified by the returned id.
  EventHandlerId Add(Handler fn) {
    const EventHandlerId id(lastId + 1);
    Append(IdIdentity(id), std::move(fn));
    lastId = id.value;
    return id;
  }

  template <class T>
  void Remove(std::type_identity_t<T>* obj, void (T::*method)(Args...)) {
    RemoveLast(MemberIdentity(obj, method));
  }
  template <class T>
  void Remove(const std::type_identity_t<T>* obj, void (T::*method)(Args...) const) {
    RemoveLast(MemberIdentity(obj, method));
  }
  void Remove(const void* key) { RemoveLast(KeyIdentity(key)); }
  void Remove(EventHandlerId id) { RemoveLast(IdIdentity(id)); }

  template <class T>
  bool Contains(std::type_identity_t<T>* obj, void (T::*method)(Args...)) const {
    return Find(MemberIdentity(obj, method)) >= 0;
  }
  template <class T>
  bool Contains(const std::type_identity_t<T>* obj, void (T::*method)(Args...) const) const {
    return Find(MemberIdentity(obj, method)) >= 0;
  }
  bool Contains(const void* key) const { return Find(KeyIdentity(key)) >= 0; }
  bool Contains(EventHandlerId id) const { return Find(IdIdentity(id)) >= 0; }

  void Invoke(Args... args) const {
    if (!entries) return;
    // The snapshot keeps this list alive and unchanged; any change made during the raise copies it first.
    const std::shared_ptr<const std::vector<Entry>> snapshot = entries;
    for (const Entry& entry : *snapshot) entry.call(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  int Count() const { return entries ? static_cast<int>(entries->size()) : 0; }
  bool Empty() const { return Count() == 0; }
  void Clear() { entries.reset(); }

 private:
  static constexpr std::size_t methodBytes = 2 * sizeof(void*);

  struct Identity {
    enum class Kind : std::uint8_t { Member, Key, Id };

    Kind kind = Kind::Key;
    const void* target = nullptr;  // the object or the key
    const std::type_info* methodType = nullptr;
    unsigned char method[methodBytes] = {};
    std::uint64_t id = 0;

    bool operator==(const Identity& other) const {
      if (kind != other.kind || target != other.target || id != other.id) return false;
      if (kind != Kind::Member) return true;
      return *methodType == *other.methodType && std::memcmp(method, other.method, methodBytes) == 0;
    }
  };

  struct Entry {
    Identity identity;
    Handler call;
  };

  template <class Object, class Method>
  static Identity MemberIdentity(Object* obj, Method method) {
    static_assert(sizeof(Method) <= methodBytes, "member function pointer larger than the identity buffer");
    Identity identity;
    identity.kind = Identity::Kind::Member;
    identity.target = static_cast<const void*>(obj);
    identity.methodType = &typeid(Method);
    std::memcpy(identity.method, &method, sizeof(Method));
    return identity;
  }
  static Identity KeyIdentity(const void* key) {
    Identity identity;
    identity.kind = Identity::Kind::Key;
    identity.target = key;
    return identity;
  }
  static Identity IdIdentity(EventHandlerId handlerId) {
    Identity identity;
    identity.kind = Identity::Kind::Id;
    identity.id = handlerId.value;
    return identity;
  }

  template <class Object, class Method>
  static Handler BindMember(Object* obj, Method method) {
    REDOUBT_ASSERT(obj != nullptr && method != nullptr, "Event::Add: null object or method");
    return [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
  }

  void Append(Identity identity, Handler fn) {
    REDOUBT_ASSERT(fn, "Event::Add: empty handler");
    Writable().push_back(Entry{identity, std::move(fn)});
  }

  void RemoveLast(const Identity& identity) {
    const int index = Find(identity);
    if (index < 0) return;
    std::vector<Entry>& list = Writable();
    list.erase(list.begin() + index);
  }

  int Find(const Identity& identity) const {
    if (!entries) return -1;
    for (int i = static_cast<int>(entries->size()) - 1; i >= 0; --i) {
      if ((*entries)[static_cast<std::size_t>(i)].identity == identity) return i;
    }
    return -1;
  }

  // Copy-on-write: a raise in progress holds a second reference, so the list it iterates is never changed.
  std::vector<Entry>& Writable() {
    if (!entries) {
      entries = std::make_shared<std::vector<Entry>>();
    } else if (entries.use_count() > 1) {
      entries = std::make_shared<std::vector<Entry>>(*entries);
    }
    return *entries;
  }

  std::shared_ptr<std::vector<Entry>> entries;
  std::uint64_t lastId = 0;
};

}  // namespace engine
