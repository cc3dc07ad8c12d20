#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an engine object (or to an interface an engine object implements). Reads as empty once
// the target is destroyed, so a destroyed target behaves as "none" everywhere. A pointer to something that
// is not an engine Object is held as a plain pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_), tracked_(other.tracked_) {}

  T* Get() const {
    if (ptr_ == nullptr) return nullptr;
    if (tracked_ && token_.expired()) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_.reset();
    tracked_ = false;
    if (target == nullptr) return;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(target);
    } else if constexpr (std::is_polymorphic_v<T>) {
      object = dynamic_cast<const Object*>(target);
    }
    if (object != nullptr) {
      token_ = object->LifeToken();
      tracked_ = true;
    }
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
  bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
  bool tracked_ = false;
};

}  // namespace engine
