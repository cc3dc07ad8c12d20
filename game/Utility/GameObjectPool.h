#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/pool/ObjectPool.h"

namespace game {

// A pool of scene objects made from one template. Shared by its PoolManager and by every IPoolable
// instance it handed out, so an instance can return itself even after the manager dropped the pool.
// Idle instances destroyed by other code are skipped when handing out.
class GameObjectPool {
 public:
  using Create = std::function<engine::GameObject*()>;
  using Action = std::function<void(engine::GameObject&)>;

  // No double-release check (each instance is released once per get: the callers' rule).
  GameObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy, int defaultCapacity = 10,
                 int maxSize = 10000);
  GameObjectPool(const GameObjectPool&) = delete;
  GameObjectPool& operator=(const GameObjectPool&) = delete;

  engine::GameObject& Get();
  void Release(engine::GameObject& instance);
  // Destroys the idle instances; instances in use are not touched.
  void Clear() { pool.Clear(); }

  int countAll() const { return pool.countAll(); }
  int countInactive() const { return pool.countInactive(); }
  int countActive() const { return pool.countActive(); }

 private:
  engine::ObjectPool<engine::Ref<engine::GameObject>> pool;
};

}  // namespace game
