#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace engine::detail {

// A vector that keeps its first N elements inside itself and moves to the heap past them. An object's
// component list uses it: most objects hold their Transform and one or two components, which then cost no
// allocation. Elements must move without throwing. Not copyable; only what its users need.
template <class T, std::uint32_t N>
class SmallVector {
  static_assert(N > 0, "a small vector keeps at least one element inline");
  static_assert(std::is_nothrow_move_constructible_v<T>, "elements are moved when the vector grows");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() {}
  SmallVector(const SmallVector&) = delete;
  SmallVector& operator=(const SmallVector&) = delete;
  ~SmallVector() {
    clear();
    if (!isInline()) std::allocator<T>().deallocate(storage_.heap, capacity_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return isInline() ? storage_.items : storage_.heap; }
  const T* data() const { return isInline() ? storage_.items : storage_.heap; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  void push_back(T value) {
    if (size_ == capacity_) Grow();
    ::new (static_cast<void*>(data() + size_)) T(std::move(value));
    ++size_;
  }

  // Keeps the order of the rest.
  iterator erase(const_iterator position) {
    T* items = data();
    const std::size_t index = static_cast<std::size_t>(position - items);
    for (std::size_t i = index; i + 1 < size_; ++i) items[i] = std::move(items[i + 1]);
    items[size_ - 1].~T();
    --size_;
    return items + index;
  }

  void clear() {
    T* items = data();
    for (std::uint32_t i = size_; i > 0; --i) items[i - 1].~T();
    size_ = 0;
  }

 private:
  bool isInline() const { return capacity_ == N; }

  void Grow() {
    REDOUBT_ASSERT(capacity_ <= UINT32_MAX / 2, "small vector too large");
    const std::uint32_t capacity = capacity_ * 2;
    T* grown = std::allocator<T>().allocate(capacity);
    T* items = data();
    for (std::uint32_t i = 0; i < size_; ++i) {
      ::new (static_cast<void*>(grown + i)) T(std::move(items[i]));
      items[i].~T();
    }
    if (!isInline()) std::allocator<T>().deallocate(storage_.heap, capacity_);
    storage_.heap = grown;
    capacity_ = capacity;
  }

  union Storage {
    Storage() {}
    ~Storage() {}
    T items[N];
    T* heap;
  } storage_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
};

}  // namespace engine::detail
