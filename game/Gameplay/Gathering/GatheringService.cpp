/*
 * Runs a worker's gathering around one shared wallet. Trigger events keep the list of nodes in
 * reach; Gather times a cycle and turns the worker, while Payout, started by it as a separate
 * routine, reports the finished gather to those nodes. The deposit methods then move the load into
 * another wallet. The searches read the registry and only propose a candidate, so a spot is held
 * once Reserve is called, and reservedSpot remembers it for a later release. Until Inject has
 * stored the manager the searches return null.
 */
#include "game/Gameplay/Gathering/GatheringService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/IActionStatus.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "game/Gameplay/Gathering/IGatherable.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/Gathering/WalletVisualizer.h"
#include "game/Gameplay/ResourceManager.h"

namespace game {
namespace {

// Free of the worker, so nothing here reaches a worker that was destroyed while it waited: the worker's
// lifetime is in `lifetime`, whose cancellation ends the wait.
engine::Task<void> DepositUnits(engine::World& world, std::shared_ptr<ResourceWallet> from,
                                std::weak_ptr<ResourceWallet> to, float interval,
                                engine::CancellationTokenSource lifetime) {
  // `lifetime` is a by-value parameter, so the coroutine's frame keeps the linked source in
  // existence for as long as this token is used.
  const engine::CancellationToken token = lifetime.Token();
  float timer = 0.0f;
  while (true) {
    if (token.IsCancellationRequested() || from->IsEmpty()) co_return;
    timer += world.time().deltaTime;
    if (timer >= interval) {
      // Subtracting instead of zeroing carries the surplus over: with an interval of 0.25 and a
      // timer of 0.3, 0.05 counts towards the next unit.
      timer -= interval;
      // Locked before anything is removed, so when the target wallet has gone the unit stays in
      // the worker's wallet.
      const std::shared_ptr<ResourceWallet> target = to.lock();
      if (!target) co_return;
      const auto items = from->GetItems();
      // Entries may remain with a count of zero, so the first one with units left is picked.
      const auto held = std::find_if(items.begin(), items.end(), [](const auto& entry) { return entry.second > 0; });
      if (held == items.end()) co_return;
      const std::string id = held->first;
      from->RemoveItem(id, 1);
      target->AddItem(id, 1);
    }
    co_await engine::NextFrame(world, token);
  }
}

}  // namespace

GatheringService::GatheringService() : wallet(std::make_shared<ResourceWallet>(-1, kWalletTotalLimit)) {}

void GatheringService::Inject(engine::Resolver& resolver) {
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  GatheringManager& gathering = resolver.Resolve<GatheringManager>();
  // Both lookups come before this test, so a checking pass still asks for each dependency but
  // stores nothing.
  if (resolver.isChecking()) return;
  resourceManager = &resources;
  gatheringManager = &gathering;
}

void GatheringService::Awake() {
  REDOUBT_ASSERT(gathererStats, "GatheringService on '" + gameObject().name() + "' has no gatherer stats");
  animationController.Reset(GetComponent<CharacterAnimationController>());
  rigidbody.Reset(GetComponent<engine::Rigidbody>());
  // The interface is found by casting each component, and the first match wins. Its raw pointer is
  // paired with a weak reference to the same component, which tells OnDestroy whether the pointer
  // may still be used.
  for (auto* component : GetComponents<engine::Component>()) {
    if (auto* status = dynamic_cast<IActionStatus*>(component)) {
      actionStatus = status;
      actionStatusComponent.Reset(component);
      status->OnCanActStatusChanged().Add(this, &GatheringService::OnActionStatusChanged);
      break;
    }
  }
  if (walletVisualizer) walletVisualizer->Initialize(wallet);
}

void GatheringService::OnDestroy() {
  // The status component can be destroyed before this one; its event is touched only while the
  // weak reference still holds.
  if (actionStatus != nullptr && actionStatusComponent) {
    actionStatus->OnCanActStatusChanged().Remove(this, &GatheringService::OnActionStatusChanged);
  }
  ReleaseReservedSpot();
}

void GatheringService::AddToResourceWallet(const std::string& id, int amount) { wallet->AddItem(id, amount); }

engine::Vector3 GatheringService::Position() const { return transform().position(); }

IGatherable* GatheringService::FirstNearbyResource() const {
  for (const NearbyNode& entry : nearbyResources) {
    // Entries of destroyed nodes stay in the list, so the reference must be tested before `node`
    // is used.
    if (entry.component) return entry.node;
  }
  return nullptr;
}

std::vector<IGatherable*> GatheringService::NearbyResources() const {
  std::vector<IGatherable*> nodes;
  for (const NearbyNode& entry : nearbyResources) {
    if (entry.component) nodes.push_back(entry.node);
  }
  return nodes;
}

void GatheringService::SetIsGathering(bool value) {
  isGathering = value;
  if (animationController) animationController->SetIsGathering(value);
}

engine::Routine GatheringService::Gather() {
  SetIsGathering(true);
  const float duration = gathererStats->GatheringDuration();
  float timer = 0.0f;
  if (animationController) {
    // Scales the animation to fill the cycle: a gather duration of 2 against a cycle of 4 gives
    // speed 0.5. The clamp keeps extreme stats within 0.01 to 100.
    animationController->SetGatheringSpeed(
        std::clamp(animationController->GetGatherDuration() / duration, 0.01f, 100.0f));
    animationController->TriggerGathering();
  }
  // The stat is a fraction of the cycle: 0.5 with a duration of 4 pays after 2 seconds. The stored
  // handle belongs to the payout, not to this routine.
  gatherCoroutine = StartRoutine(Payout(duration * gathererStats->AnimationGatherTriggerDelay()));
  while (timer < duration) {
    // Repeated each frame, because the worker, the node or the first entry in reach can change
    // during the cycle.
    TurnTowardsNode();
    timer += world().time().deltaTime;
    co_await engine::WaitForNextFrame();
  }
  SetIsGathering(false);
}

engine::Routine GatheringService::Payout(float delay) {
  if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
  // The nodes are listed when the delay is over, so one that left meanwhile gets no call and one
  // that arrived does. The list is a copy, which lets nearbyResources change during the calls.
  for (IGatherable* node : NearbyResources()) node->OnGatheringComplete(*this);
  if (characterSoundController) characterSoundController->PlaySound(CharacterSoundController::SoundCategory::Gather);
}

void GatheringService::TurnTowardsNode() {
  IGatherable* node = FirstNearbyResource();
  if (node == nullptr || !rigidbody) return;
  engine::Vector3 direction = node->GetPosition() - Position();
  const float length = glm::length(direction);
  // Normalised by hand: a worker standing on the node's position would otherwise divide by zero.
  direction = length < 0.00001f ? engine::Vector3(0.0f) : direction / length;
  rigidbody->transform().SetRotation(engine::Quat::LookRotation(direction));
}

void GatheringService::OnActionStatusChanged(bool canAct) {
  // Only the loss of the ability to act matters; regaining it does not restart a payout.
  if (canAct) return;
  // Stops the payout alone. Gather's own loop runs on until its duration has passed, but the flag
  // and the animation are cleared at once.
  StopRoutine(gatherCoroutine);
  gatherCoroutine = {};
  SetIsGathering(false);
}

engine::Task<void> GatheringService::DepositResourcesAsync(std::shared_ptr<ResourceWallet> targetWallet,
                                                           engine::CancellationToken token) {
  // Read once, so a stat change during a deposit has no effect on it. A speed of 4 gives one unit
  // every 0.25 seconds.
  const float interval = 1.0f / gathererStats->DepositingSpeed();
  // This is a plain function, not a coroutine: it reads the members now and hands over shared or
  // weak handles. The linked source ends the deposit when either the caller's token or this
  // worker's destruction cancels.
  return DepositUnits(world(), wallet, targetWallet, interval,
                      engine::CancellationTokenSource::CreateLinkedTokenSource({token, destroyCancellationToken()}));
}

void GatheringService::DepositResourcesInstantly() {
  if (resourceManager == nullptr) return;
  resourceManager->Wallet()->AddItems(*wallet, true);
}

GatheringSpot* GatheringService::GetClosestAvailableGatheringSpot() const {
  if (gatheringManager == nullptr) return nullptr;
  GatheringSpot* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Squared distances order the same as real ones and save the root: 3 and 5 compare as 9 and 25.
  // The strict comparison lets the earlier registered spot win a tie.
  const engine::Vector3 from = Position();
  for (IGatherable* node : gatheringManager->GetGatheringNodes()) {
    for (GatheringSpot* spot : node->GatheringSpots()) {
      if (spot->IsReserved()) continue;
      const float d = engine::Vec::SqrMagnitude(from - spot->transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = spot;
      }
    }
  }
  return best;
}

ResourceStorage* GatheringService::GetClosestResourceStorage() const {
  if (gatheringManager == nullptr) return nullptr;
  ResourceStorage* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const engine::Vector3 from = Position();
  for (ResourceStorage* storage : gatheringManager->GetResourceStorage()) {
    // Filtered before the distance test, so that an unusable storage close by cannot hide a usable
    // one further away.
    if (!storage->isActiveAndEnabled() || !storage->HasWallet()) continue;
    const float d = engine::Vec::SqrMagnitude(from - storage->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = storage;
    }
  }
  return best;
}

GatherableResource* GatheringService::GetClosestGatheringNode() const {
  if (gatheringManager == nullptr) return nullptr;
  IGatherable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (IGatherable* node : gatheringManager->GetGatheringNodes()) {
    const float d = engine::Vec::SqrMagnitude(Position() - node->GetPosition());
    if (d < bestDistance) {
      bestDistance = d;
      best = node;
    }
  }
  // The cast comes after the search: when the nearest node is of another type the result is null,
  // even if a GatherableResource stands further off.
  return dynamic_cast<GatherableResource*>(best);
}

void GatheringService::Reserve(GatheringSpot& spot) {
  // One spot at a time: a round cut short after its reservation must not keep the old spot held.
  if (reservedSpot.Get() != &spot) ReleaseReservedSpot();
  // Overwrites whatever holder the spot has, so the caller must have found it free.
  spot.Reserve(*this);
  reservedSpot.Reset(&spot);
}

void GatheringService::Unreserve(GatheringSpot& spot) {
  spot.Unreserve(*this);
  // Another spot may be the remembered one, and that reservation has to survive.
  if (reservedSpot.Get() == &spot) reservedSpot.Reset();
}

void GatheringService::ReleaseReservedSpot() {
  // Passing this worker matters: if another has since taken the spot, its reservation stays. A
  // destroyed spot reads as null, and a second call does nothing.
  if (GatheringSpot* spot = reservedSpot.Get()) spot->Unreserve(*this);
  reservedSpot.Reset();
}

void GatheringService::AssignResourceStorage(ResourceStorage* storage) { assignedStorage.Reset(storage); }

ResourceStorage* GatheringService::AssignedStorage() const { return assignedStorage.Get(); }

void GatheringService::OnTriggerEnter(engine::Collider& other) {
  for (auto* candidate : other.gameObject().GetComponents<engine::Component>()) {
    if (auto* node = dynamic_cast<IGatherable*>(candidate)) {
      // Appended, so the longest present node stays first and is the one the worker faces.
      nearbyResources.push_back({engine::Ref<engine::Component>(candidate), node});
      node->AddGatherer(*this);
      return;
    }
  }
}

void GatheringService::OnTriggerExit(engine::Collider& other) {
  for (auto entry = nearbyResources.begin(); entry != nearbyResources.end(); ++entry) {
    // Matched by game object, since the collider is not what was stored. Destroyed entries are
    // passed over.
    if (entry->component && &entry->component->gameObject() == &other.gameObject()) {
      // Copied out first, because erasing invalidates `entry`.
      IGatherable* node = entry->node;
      nearbyResources.erase(entry);
      node->RemoveGatherer(*this);
      return;
    }
  }
}

}  // namespace game
