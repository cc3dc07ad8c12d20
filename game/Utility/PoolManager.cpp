/*
 * Hands out and takes back instances through one pool per template. Get finds or makes the pool,
 * takes an instance, poses it and gives it the pool; Release goes the other way, from the
 * instance's PoolReference to the template and its pool. The callbacks built in MakePool do the
 * activating, parenting and destroying. Construct must run before the first pool is made, as
 * MakePool needs the resolver.
 */
#include "game/Utility/PoolManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Utility/IPoolable.h"
#include "game/Utility/PoolReference.h"

namespace game {

void PoolManager::Construct(engine::Resolver& r) {
  resolver = r.weak_from_this();
  pools.clear();
}

engine::GameObject& PoolManager::Get(const engine::Template& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
  auto found = pools.find(&prefab);
  std::shared_ptr<GameObjectPool> pool = found != pools.end() ? found->second : MakePool(prefab);
  if (found == pools.end()) pools.emplace(&prefab, pool);
  engine::GameObject& instance = pool->Get();
  instance.transform().SetPosition(position);
  instance.transform().SetRotation(rotation);
  // Done on every get; the shared pointer lets the instance return itself even after ClearAllPools
  // has dropped the pool from the map.
  if (auto* poolable = instance.GetComponent<IPoolable>()) poolable->SetPool(pool);
  return instance;
}

void PoolManager::Release(engine::GameObject& instance) {
  const auto* reference = instance.GetComponent<PoolReference>();
  // Three cases end in destruction below: no PoolReference, a template that is gone, and a
  // template without a pool here.
  const engine::Template* prefab = reference != nullptr ? reference->originalPrefab.Get() : nullptr;
  auto found = prefab != nullptr ? pools.find(prefab) : pools.end();
  if (found == pools.end()) {
    world().Destroy(&instance);
    return;
  }
  found->second->Release(instance);
}

void PoolManager::ClearAllPools() {
  // The map is emptied before any instance is destroyed, so a Get or Release called from a destroy
  // callback does not change the map being walked.
  const auto cleared = std::move(pools);
  // A moved-from map has no guaranteed contents, so it is cleared explicitly.
  pools.clear();
  for (const auto& [prefab, pool] : cleared) pool->Clear();
}

std::shared_ptr<GameObjectPool> PoolManager::FindPool(const engine::Template& prefab) const {
  auto found = pools.find(&prefab);
  return found != pools.end() ? found->second : nullptr;
}

std::shared_ptr<GameObjectPool> PoolManager::MakePool(const engine::Template& prefab) {
  const std::shared_ptr<engine::Resolver> container = resolver.lock();
  REDOUBT_ASSERT(container, "PoolManager: no injection container to make instances with");
  // The pool may outlive this manager (instances keep it), so it holds the manager and the template weakly.
  const engine::Ref<PoolManager> self(this);
  const engine::AssetRef<engine::Template> source(const_cast<engine::Template*>(&prefab));
  const std::weak_ptr<engine::Resolver> weakResolver = resolver;
  return std::make_shared<GameObjectPool>(
      [weakResolver, source]() -> engine::GameObject* {
        const std::shared_ptr<engine::Resolver> made = weakResolver.lock();
        REDOUBT_ASSERT(made && source, "PoolManager: the pool's container or template is gone");
        engine::GameObject& instance = made->Instantiate(*source);
        // Added once, when the instance is made; Release reads it to find the map key.
        instance.AddComponent<PoolReference>()->originalPrefab = source;
        return &instance;
      },
      [](engine::GameObject& instance) {
        instance.SetActive(true);
        instance.transform().SetParent(nullptr, true);
      },
      [self](engine::GameObject& instance) {
        instance.SetActive(false);
        // Tested at release time, not when the pool is made, since an instance in use may come
        // back after the manager is destroyed.
        if (self) {
          instance.transform().SetParent(&self->transform(), false);
        } else {
          instance.world().Destroy(&instance);  // its pool's manager is gone with the level
        }
      },
      [](engine::GameObject& instance) { instance.world().Destroy(&instance); }, kDefaultCapacity, kMaxSize);
}

}  // namespace game
