#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/IPriorityAction.h"
#include "game/Gameplay/Gathering/IGatherer.h"
#include "game/Stats/GathererStats.h"

namespace engine {
class Collider;
}

namespace game {

class ActionPriorityController;
class AttackController;
class CharacterAnimationController;
class CharacterSoundController;
class IGatherable;
class IResourceManager;

// The player's gathering: whenever a node inside its trigger volume can be gathered and the action priority
// grants Gather, it loops gather cycles by itself, each paying one gather of every node in range into the
// run wallet. It may sit on a child of the character (its own trigger volume); the character's animation,
// sound and attack controllers are found on it or above it.
class GatheringController : public engine::Component, public IGatherer, public IPriorityAction {
 public:
  // Editor field: the cycle timing.
  engine::AssetRef<GathererStats> gathererStats;

  // Raised when gathering starts, and on every stop; the tool display listens.
  engine::Event<> OnGatheringStarted;
  engine::Event<> OnGatheringStopped;

  GatheringController() = default;
  GatheringController(const GatheringController&) = delete;
  GatheringController& operator=(const GatheringController&) = delete;

  void Inject(engine::Resolver& resolver) override;

  void AddToResourceWallet(const std::string& id, int amount) override;
  engine::Vector3 Position() const override;

  void SetActionPriorityController(ActionPriorityController* controller) override;
  ActionPriorityController* GetActionPriorityController() const override { return actionPriorityController.Get(); }

  // Some node in range can be gathered.
  bool CanGather() const { return HasGatherableResourcesInRange(); }
  bool HasGatherableResourcesInRange() const;
  bool IsGathering() const { return isGathering; }
  // Starts the gathering loop when something in range can be gathered and the arbiter allows it; true when
  // it started. Never with a cycle of no length: that loop would never let a frame pass.
  bool TryAutoGather();
  // Stops the loop and the newest pending payout, releases Gather and clears the gathering flag; raises
  // OnGatheringStopped on every call.
  void StopGathering();
  // The gatherable node in range nearest the player; on equal distances the later one.
  bool TryGetClosestGatherableResource(IGatherable*& resource) const;
  // The nodes in range in the order they entered, a node twice when two of its colliders are inside.
  std::vector<IGatherable*> NearbyResources() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("gathererStats", gathererStats);
  }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A node in range, held through its component so a destroyed node reads as gone.
  struct NearbyResource {
    engine::Ref<engine::Component> owner;
    IGatherable* node = nullptr;
    IGatherable* Get() const { return owner ? node : nullptr; }
  };

  void OnNearbyResourceChargeGained();
  // Unsubscribes from every node in range and forgets them, stopping a loop that runs.
  void LeaveAllResources();
  void SetIsGathering(bool value);
  float GatheringDuration() const;
  engine::Routine GatheringLoop();
  engine::Routine DelayedGather(float delay);

  IResourceManager* resourceManager = nullptr;
  engine::Ref<CharacterAnimationController> animationController;
  engine::Ref<CharacterSoundController> soundController;
  // Kept for reference only: gathering does not depend on it.
  engine::Ref<AttackController> attackController;
  engine::Ref<ActionPriorityController> actionPriorityController;
  std::vector<NearbyResource> nearbyResources;
  bool isGathering = false;
  engine::RoutineHandle gatheringHandle;
  engine::RoutineHandle delayedGatherHandle;
};

}  // namespace game
