#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "engine/math/MathTypes.h"
#include "game/Utility/GameObjectPool.h"

namespace game {

// One pool of reusable instances per object template for its level. Instances are made through the
// injection container (so they receive their services), carry a PoolReference naming their template, and
// are returned by passing the instance alone. In use an instance is active and unparented; in the pool it is
// inactive under this manager's object.
class PoolManager : public engine::Component {
 public:
  static constexpr int kDefaultCapacity = 10;
  static constexpr int kMaxSize = 10000;

  // The injection method: keeps the resolver that makes instances and starts with no pools.
  void Inject(engine::Resolver& resolver) override {
    if (!resolver.isChecking()) Construct(resolver);
  }
  void Construct(engine::Resolver& resolver);

  // Takes an instance from the template's pool (made first when there is none), moves it to the pose, and
  // hands the pool to the IPoolable on its root object, if any. The instance is activated at its previous
  // pose, before it is moved. A manager that was never injected has no resolver: a broken set-up, it asserts.
  engine::GameObject& Get(const engine::Template& prefab, const engine::Vector3& position,
                          const engine::Quaternion& rotation);
  // The same for a template whose root carries a T; the instance's T, or nullptr when it has none.
  template <class T>
  T* Get(const engine::TemplateRef<T>& prefab, const engine::Vector3& position, const engine::Quaternion& rotation) {
    return Get(*prefab, position, rotation).template GetComponent<T>();
  }
  // Back into the pool of the instance's template; an instance that did not come from a live pool of this
  // manager is destroyed.
  void Release(engine::GameObject& instance);
  // Clears every pool (destroying their idle instances) and forgets them; later gets make fresh pools.
  void ClearAllPools();

  // The pool of a template, or null.
  std::shared_ptr<GameObjectPool> FindPool(const engine::Template& prefab) const;
  std::size_t poolCount() const { return pools.size(); }
  // Every pool with its template, in no set order (for tools and benchmarks that watch the pools).
  template <class F>
  void ForEachPool(F&& visit) const {
    for (const auto& [prefab, pool] : pools) visit(*prefab, *pool);
  }

  template <class V>
  void Reflect(V&) {}

 private:
  std::shared_ptr<GameObjectPool> MakePool(const engine::Template& prefab);

  std::weak_ptr<engine::Resolver> resolver;
  // Keyed by the template's identity.
  std::unordered_map<const engine::Template*, std::shared_ptr<GameObjectPool>> pools;
};

}  // namespace game
