/*
 * Adapts the engine's generic pool to scene objects held by Ref. The constructor wraps the
 * caller's callbacks so that they take plain references and are skipped for an instance that no
 * longer exists; Get and Release convert between the two forms.
 */
#include "game/Utility/GameObjectPool.h"

#include <utility>

#include "engine/core/Assert.h"

namespace game {

GameObjectPool::GameObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy, int defaultCapacity,
                               int maxSize)
    : pool(
          [create = std::move(create)] {
            engine::GameObject* made = create();
            // Get relies on this: a null result would look like a destroyed instance and its loop
            // would ask again.
            REDOUBT_ASSERT(made != nullptr, "GameObjectPool: the create callback made nothing");
            return engine::Ref<engine::GameObject>(made);
          },
          [onGet = std::move(onGet)](engine::Ref<engine::GameObject>& instance) {
            if (instance && onGet) onGet(*instance);
          },
          [onRelease = std::move(onRelease)](engine::Ref<engine::GameObject>& instance) {
            if (instance && onRelease) onRelease(*instance);
          },
          [onDestroy = std::move(onDestroy)](engine::Ref<engine::GameObject>& instance) {
            if (instance && onDestroy) onDestroy(*instance);
          },
          /*collectionCheck=*/false, defaultCapacity, maxSize) {}

engine::GameObject& GameObjectPool::Get() {
  // An idle instance destroyed elsewhere comes out as an empty Ref and is dropped; the loop goes
  // on until a live or newly made one turns up.
  for (;;) {
    engine::Ref<engine::GameObject> instance = pool.Get();
    if (instance) return *instance;
  }
}

void GameObjectPool::Release(engine::GameObject& instance) { pool.Release(engine::Ref<engine::GameObject>(&instance)); }

}  // namespace game
