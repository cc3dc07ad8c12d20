#pragma once

#include <memory>

namespace game {

class GameObjectPool;

// A pooled instance that is handed its pool on every get and gives itself back to it.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void SetPool(std::shared_ptr<GameObjectPool> pool) = 0;
  virtual void ReturnToPool() = 0;
};

}  // namespace game
