#pragma once

#include <memory>

#include "engine/di/Resolver.h"

namespace game {

// A service a window or overlay of the persistent scene took at its latest injection. It reads as none once
// the container that injected it is disposed, so a persistent screen never reaches a level's service after
// the level's scope is gone; the next opening injects it afresh.
template <class T>
class ScopedService {
 public:
  void Bind(T& resolved, engine::Resolver& injectedBy) {
    service = &resolved;
    container = injectedBy.weak_from_this();
  }

  T* Get() const {
    const std::shared_ptr<engine::Resolver> live = container.lock();
    return live != nullptr && !live->isDisposed() ? service : nullptr;
  }

 private:
  T* service = nullptr;
  std::weak_ptr<engine::Resolver> container;
};

}  // namespace game
