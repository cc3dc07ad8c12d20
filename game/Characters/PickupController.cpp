/*
 * Joins ground drops to the run wallet. A trigger contact looks for a drop on the other object and
 * asks that drop to run its own pickup, passing itself along; Collect and Credit are the other
 * end, where a drop's data becomes an amount in the wallet.
 */
#include "game/Characters/PickupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Collider.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/IResourceManager.h"

namespace game {
namespace {

IGroundDrop* FindDrop(engine::GameObject& object) {
  for (auto* component : object.GetComponents<engine::Component>()) {
    if (auto* drop = dynamic_cast<IGroundDrop*>(component)) return drop;
  }
  return nullptr;
}

}  // namespace

void PickupController::Inject(engine::Resolver& resolver) {
  IResourceManager* resources = resolver.TryResolve<IResourceManager>();
  // In a checking pass the lookup above still runs, but the wallet field stays as it was.
  if (resolver.isChecking()) return;
  resourceManager = resources;
}

void PickupController::Initialize(const engine::AssetRef<BaseCharacterStats>& stats) {
  if (sphereCollider && stats) sphereCollider->SetRadius(stats->PickupRange());
}

void PickupController::OnTriggerEnter(engine::Collider& other) {
  IGroundDrop* drop = FindDrop(other.gameObject());
  if (drop != nullptr && drop->CanPickUp()) drop->TriggerPickup(*this);
}

void PickupController::Pickup(IGroundDrop& drop) { drop.TriggerPickup(*this); }

engine::Task<void> PickupController::Collect(IGroundDrop& drop, engine::CancellationToken /*token*/) {
  Credit(drop.DropData());
  return engine::CompletedTask();
}

void PickupController::Credit(const ResourceDrop& data) {
  // The wallet is tested first, so its absence is logged even for data without an id. With a
  // wallet, such data is skipped silently.
  if (!resourceManager) {
    engine::Log::Error("No run wallet to credit a drop picked up by " + gameObject().name());
  } else if (data.id) {
    resourceManager->AddResource(data.id->value, data.amount);
  }
}

}  // namespace game
