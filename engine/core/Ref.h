#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

// What a Ref can hold: an engine object, or an interface marked as one engine objects implement.
template <class T>
concept RefTarget = std::is_base_of_v<Object, T> ||(std::is_base_of_v<ObjectInterface, T>&& std::is_polymorphic_v<T>);

// Weak handle to an engine object (or to an interface an engine object implements). Reads as empty once
// the target is destroyed, so a destroyed target behaves as "none" everywhere. Only engine objects can be
// held: a type that is not a RefTarget is refused when the handle is given a target, and a target behind a
// marked interface that is not an engine object after all asserts, since nothing would tell the handle when it
// dies. `->` and `*` on an empty handle assert; Get() is the question. T may be incomplete until then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

  T* Get() const {
    if (ptr_ == nullptr || token_.expired()) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  void Reset(T* target = nullptr) {
    static_assert(RefTarget<T>, "Ref holds engine objects, or interfaces marked as engine::ObjectInterface");
    ptr_ = target;
    token_.reset();
    if (target == nullptr) return;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(target);
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    REDOUBT_ASSERT(object != nullptr, "Ref holds engine objects only; keep a plain service by reference");
    token_ = object->LifeToken();
  }

  // Cross-cast to another interface or subclass of the same target; empty when it is not one.
  template <class U>
  Ref<U> As() const {
    if constexpr (std::is_convertible_v<T*, U*>) {
      return Ref<U>(static_cast<U*>(Get()));
    } else {
      return Ref<U>(dynamic_cast<U*>(Get()));
    }
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  T* Checked() const {
    T* target = Get();
    REDOUBT_ASSERT(target != nullptr, "Ref used while empty or after its target was destroyed");
    return target;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
