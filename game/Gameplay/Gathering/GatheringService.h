#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Gameplay/Gathering/IGatherer.h"
#include "game/Stats/GathererStats.h"
#include "game/Stats/ResourceWallet.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharacterAnimationController;
class CharacterSoundController;
class GatherableResource;
class GatheringManager;
class GatheringSpot;
class IActionStatus;
class IGatherable;
class ResourceManager;
class ResourceStorage;
class WalletVisualizer;

// A gatherer worker's gathering: its small wallet, its gather cycles at the nodes in its trigger volume, its
// searches for spots and storages, its spot reservation and its deposits. The worker's behaviour graph
// decides when each runs.
class GatheringService : public engine::Component, public IGatherer {
 public:
  static constexpr int kWalletTotalLimit = 10;

  // Editor fields.
  engine::AssetRef<GathererStats> gathererStats;
  engine::Ref<WalletVisualizer> walletVisualizer;
  engine::Ref<CharacterSoundController> characterSoundController;

  GatheringService();
  GatheringService(const GatheringService&) = delete;
  GatheringService& operator=(const GatheringService&) = delete;

  void Inject(engine::Resolver& resolver) override;

  // Clamped to the room left under the wallet's total limit; the rest is lost.
  void AddToResourceWallet(const std::string& id, int amount) override;
  engine::Vector3 Position() const override;

  // One gather cycle at the nodes in reach; the payout comes part-way through.
  engine::Routine Gather();
  // Moves the load into `targetWallet` one unit per interval (at most one per frame) until the load is
  // empty, the token is cancelled, the target wallet is gone or this worker is destroyed.
  engine::Task<void> DepositResourcesAsync(std::shared_ptr<ResourceWallet> targetWallet,
                                           engine::CancellationToken token = {});
  // The whole load into the run wallet at once.
  void DepositResourcesInstantly();

  // The nearest spot no live worker holds, over every registered node; null when all are held.
  GatheringSpot* GetClosestAvailableGatheringSpot() const;
  // The nearest active storage that has a wallet; null when there is none.
  ResourceStorage* GetClosestResourceStorage() const;
  // The nearest registered node, when it is a GatherableResource.
  GatherableResource* GetClosestGatheringNode() const;

  // Takes `spot` for this worker, letting go of any other it held, and remembers it, so a reset can free it.
  void Reserve(GatheringSpot& spot);
  // Frees `spot` when this worker holds it.
  void Unreserve(GatheringSpot& spot);
  // Frees the spot this worker holds, if any: a worker whose behaviour is reset no longer walks to it.
  void ReleaseReservedSpot();
  GatheringSpot* ReservedSpot() const { return reservedSpot.Get(); }

  void Initialize(ResourceStorage* assignedStorage) { AssignResourceStorage(assignedStorage); }
  void AssignResourceStorage(ResourceStorage* storage);
  ResourceStorage* AssignedStorage() const;

  bool HasNearbyResources() const { return FirstNearbyResource() != nullptr; }
  bool HasResourceSlotsAvailable() const { return wallet->HasItemSlotsAvailable(); }
  bool IsGathering() const { return isGathering; }
  const std::shared_ptr<ResourceWallet>& Wallet() const { return wallet; }
  // The nodes in reach, in entry order.
  std::vector<IGatherable*> NearbyResources() const;
  // The first of them, without listing them all.
  IGatherable* FirstNearbyResource() const;

  // A stun cancels the pending payout of the cycle under way.
  void OnActionStatusChanged(bool canAct);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("gathererStats", gathererStats);
    v("walletVisualizer", walletVisualizer);
    v("characterSoundController", characterSoundController);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A node in reach; the component is held weakly so a node that goes reads as gone.
  struct NearbyNode {
    engine::Ref<engine::Component> component;
    IGatherable* node = nullptr;
  };

  engine::Routine Payout(float delay);
  void TurnTowardsNode();
  void SetIsGathering(bool value);

  ResourceManager* resourceManager = nullptr;
  GatheringManager* gatheringManager = nullptr;
  std::vector<NearbyNode> nearbyResources;
  std::shared_ptr<ResourceWallet> wallet;
  bool isGathering = false;
  engine::Ref<CharacterAnimationController> animationController;
  engine::RoutineHandle gatherCoroutine;
  IActionStatus* actionStatus = nullptr;
  engine::Ref<engine::Component> actionStatusComponent;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<ResourceStorage> assignedStorage;
  engine::Ref<GatheringSpot> reservedSpot;
};

}  // namespace game
