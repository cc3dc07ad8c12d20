#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Characters/IResourceManager.h"
#include "game/Stats/BaseCharacterStats.h"

namespace game {

class IGroundDrop;

// The player's loot pickup: a trigger sphere as wide as the pickup range that pulls in every ground drop it
// touches, and the credit of an arrived drop to the run wallet.
class PickupController : public engine::Component {
 public:
  // Editor field: the trigger sphere that catches drops.
  engine::Ref<engine::SphereCollider> sphereCollider;

  void Inject(engine::Resolver& resolver) override;
  // For tests and tools that make characters without a scope. The wallet's owner is an engine object, held
  // weakly: a drop torn down with the level must not pay into a manager that went first.
  void SetResourceManager(IResourceManager* manager) { resourceManager = manager; }

  // The sphere's radius becomes the base stats' pickup range.
  void Initialize(const engine::AssetRef<BaseCharacterStats>& stats);
  // Pulls the drop in whatever its state.
  void Pickup(IGroundDrop& drop);
  // Credits the drop's resource and amount to the run wallet; already complete when it returns.
  engine::Task<void> Collect(IGroundDrop& drop, engine::CancellationToken token = {});
  // The same credit from the drop's data alone (a drop being destroyed credits this way).
  void Credit(const ResourceDrop& data);
  // The run wallet is still there to pay into.
  bool CanCredit() const { return static_cast<bool>(resourceManager); }

  template <class V>
  void Reflect(V& v) {
    v("sphereCollider", sphereCollider);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<IResourceManager> resourceManager;
};

}  // namespace game
