#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Check.h"

namespace engine {

// A stack of idle instances for reuse. T is a handle type (a pointer, Ref or shared_ptr): the pool keeps
// copies of it. Get hands out an idle instance (or creates one) and calls onGet; Release calls onRelease and
// keeps it, or calls onDestroy when maxSize idle instances are kept already. Clear destroys the idle ones;
// destroying the pool clears it (instances handed out are the caller's).
//
//   engine::ObjectPool<Bullet*> pool(
//       [&] { return &resolver.Instantiate(bulletTemplate); },  // create
//       [](Bullet* b) { b->gameObject().SetActive(true); },      // get
//       [](Bullet* b) { b->gameObject().SetActive(false); },     // release
//       [&](Bullet* b) { world.Destroy(&b->gameObject()); });    // destroy
template <class T>
class ObjectPool {
 public:
  using Create = std::function<T()>;
  using Action = std::function<void(T&)>;

  // No create function, maxSize < 1 or defaultCapacity < 0 is a broken set-up: it asserts. With collectionCheck,
  // releasing an instance that is already idle logs an error and changes nothing.
  explicit ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                      bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    REDOUBT_ASSERT(create_, "ObjectPool needs a create function");
    REDOUBT_ASSERT(maxSize >= 1, "ObjectPool maxSize must be at least 1");
    REDOUBT_ASSERT(defaultCapacity >= 0, "ObjectPool defaultCapacity must not be negative");
    idle_.reserve(static_cast<std::size_t>(std::min(defaultCapacity, maxSize)));
  }
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T element = [&] {
      if (idle_.empty()) {
        T made = create_();
        ++countAll_;
        return made;
      }
      T last = std::move(idle_.back());
      idle_.pop_back();
      return last;
    }();
    if (onGet_) onGet_(element);
    return element;
  }

  void Release(T element) {
    REDOUBT_FAIL_IF(collectionCheck_ && std::find(idle_.begin(), idle_.end(), element) != idle_.end(),
                    "Trying to release an object that has already been released to the pool.");
    if (onRelease_) onRelease_(element);
    if (static_cast<int>(idle_.size()) < maxSize_) {
      idle_.push_back(std::move(element));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(element);
    }
  }

  // Destroys every idle instance.
  void Clear() {
    std::vector<T> idle = std::move(idle_);
    idle_.clear();
    countAll_ -= static_cast<int>(idle.size());
    if (onDestroy_) {
      for (T& element : idle) onDestroy_(element);
    }
  }

  // Instances made by the pool and not destroyed by it.
  int countAll() const { return countAll_; }
  int countInactive() const { return static_cast<int>(idle_.size()); }
  int countActive() const { return countAll_ - countInactive(); }
  int maxSize() const { return maxSize_; }

 private:
  Create create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<T> idle_;
};

}  // namespace engine
