/*
 * Tracks the gatherable nodes inside a trigger and runs timed gather cycles while one of them can
 * pay. Trigger enters and charge-gained events lead to TryAutoGather, which starts GatheringLoop
 * once the priority controller, if set, grants the action. Each cycle starts a DelayedGather,
 * which makes the payout. Loop end, trigger exit, disabling and the priority callback all finish
 * in StopGathering. These paths share the list of nearby nodes, two routine handles and the
 * gathering flag.
 */
#include "game/Gameplay/Gathering/GatheringController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/IResourceManager.h"
#include "game/Gameplay/Gathering/IGatherable.h"

namespace game {
namespace {

// The gatherable component on an object, with the component that carries it.
IGatherable* FindGatherable(engine::GameObject& object, engine::Component*& owner) {
  for (auto* component : object.GetComponents<engine::Component>()) {
    // IGatherable is not a component type itself, so each component is cast across to it. The
    // component is handed back as well, because the caller tracks the node's lifetime through it.
    if (auto* node = dynamic_cast<IGatherable*>(component)) {
      owner = component;
      return node;
    }
  }
  owner = nullptr;
  return nullptr;
}

}  // namespace

void GatheringController::Inject(engine::Resolver& resolver) {
  IResourceManager* resources = resolver.TryResolve<IResourceManager>();
  if (resolver.isChecking()) return;
  resourceManager = resources;
}

void GatheringController::Awake() {
  animationController = GetComponentInParent<CharacterAnimationController>();
  soundController = GetComponentInParent<CharacterSoundController>();
  attackController = GetComponentInParent<AttackController>();
}

void GatheringController::AddToResourceWallet(const std::string& id, int amount) {
  if (resourceManager != nullptr) resourceManager->AddResource(id, amount);
}

engine::Vector3 GatheringController::Position() const { return transform().position(); }

void GatheringController::SetActionPriorityController(ActionPriorityController* controller) {
  actionPriorityController = controller;
}

bool GatheringController::HasGatherableResourcesInRange() const {
  return std::any_of(nearbyResources.begin(), nearbyResources.end(), [](const NearbyResource& resource) {
    const IGatherable* node = resource.Get();
    return node != nullptr && node->CanGather();
  });
}

std::vector<IGatherable*> GatheringController::NearbyResources() const {
  std::vector<IGatherable*> nodes;
  for (const NearbyResource& resource : nearbyResources) {
    if (IGatherable* node = resource.Get()) nodes.push_back(node);
  }
  return nodes;
}

bool GatheringController::TryGetClosestGatherableResource(IGatherable*& resource) const {
  resource = nullptr;
  float best = std::numeric_limits<float>::max();
  const engine::Vector3 at = Position();
  for (const NearbyResource& entry : nearbyResources) {
    IGatherable* node = entry.Get();
    if (node == nullptr || !node->CanGather()) continue;
    const engine::Vector3 offset = node->GetPosition() - at;
    // Squared distances order the nodes the same way without a root: 3 and 4 units compare as 9
    // and 16.
    const float distance = engine::Vec::SqrMagnitude(offset);
    if (distance <= best) {
      best = distance;
      resource = node;
    }
  }
  return resource != nullptr;
}

float GatheringController::GatheringDuration() const {
  return gathererStats ? gathererStats->GatheringDuration() : 0.0f;
}

bool GatheringController::TryAutoGather() {
  if (!CanGather() || isGathering || nearbyResources.empty()) return false;
  // Content with such a cycle is refused when it loads; stats made in code are refused here.
  if (GatheringDuration() <= 0.0f) return false;
  // Asked after the other checks, because a granted Gather is held until StopGathering releases
  // it. Without a controller, gathering starts unasked.
  if (actionPriorityController &&
      !actionPriorityController->TryStartAction(ActionType::Gather, [this] { StopGathering(); })) {
    return false;
  }
  gatheringHandle = StartRoutine(GatheringLoop());
  return true;
}

void GatheringController::StopGathering() {
  if (delayedGatherHandle.IsRunning()) StopRoutine(delayedGatherHandle);
  delayedGatherHandle = {};
  // GatheringLoop can call this on itself, so the routine being stopped may be the one now
  // executing; it returns right after the call.
  if (gatheringHandle.IsRunning()) StopRoutine(gatheringHandle);
  gatheringHandle = {};
  if (actionPriorityController) actionPriorityController->StopAction(ActionType::Gather);
  // The flag stays set until Gather has been released, so a TryAutoGather call made during the
  // release is turned down.
  SetIsGathering(false);
}

void GatheringController::SetIsGathering(bool value) {
  isGathering = value;
  if (animationController) animationController->SetIsGathering(value);
  if (value) {
    OnGatheringStarted.Invoke();
  } else {
    OnGatheringStopped.Invoke();
  }
}

engine::Routine GatheringController::GatheringLoop() {
  SetIsGathering(true);
  for (;;) {
    float timer = 0.0f;
    // Read once per cycle, so changed stats count from the next cycle on, and a node that runs
    // empty midway does not cut the current one short.
    const float duration = GatheringDuration();
    // A cycle of no length would start the next one in the same frame, without end.
    if (!CanGather() || duration <= 0.0f) {
      StopGathering();
      co_return;
    }
    if (animationController) {
      // Fits the animation to the cycle: a 2-second animation in a 0.5-second cycle plays at speed
      // 4. The clamp keeps extreme ratios within 0.01 to 100.
      animationController->SetGatheringSpeed(
          std::clamp(animationController->GetGatherDuration() / duration, 0.01f, 100.0f));
      animationController->TriggerGathering();
    }
    // A fraction of the cycle, not seconds: at 0.4, a 2-second cycle pays 0.8 seconds after its
    // start.
    const float trigger = gathererStats ? gathererStats->AnimationGatherTriggerDelay() : 0.0f;
    // An earlier payout that has not happened yet keeps running; only the newest is held.
    delayedGatherHandle = StartRoutine(DelayedGather(duration * trigger));
    while (timer < duration) {
      // Time past the end is not carried over: with frames of 0.3 seconds, a 1-second cycle takes
      // four frames, 1.2 seconds.
      timer += world().time().deltaTime;
      co_await engine::WaitForNextFrame();
    }
  }
}

engine::Routine GatheringController::DelayedGather(float delay) {
  float elapsed = 0.0f;
  while (elapsed < delay) {
    elapsed += world().time().deltaTime;
    co_await engine::WaitForNextFrame();
  }
  // A payout may change the list (a node that goes away); every node in range when it fires pays.
  const std::vector<NearbyResource> inRange = nearbyResources;
  for (const NearbyResource& resource : inRange) {
    // Get is asked just before each payout, so a node destroyed by an earlier one is skipped. A
    // node that has run empty is still called and decides for itself whether to pay.
    if (IGatherable* node = resource.Get()) node->OnGatheringComplete(*this);
  }
  // One sound stands for the whole payout, however many nodes it reached, even none.
  if (soundController) soundController->PlaySound(CharacterSoundController::SoundCategory::Gather);
}

void GatheringController::OnTriggerEnter(engine::Collider& other) {
  engine::Component* owner = nullptr;
  IGatherable* node = FindGatherable(other.gameObject(), owner);
  if (node == nullptr) return;
  node->OnChargeGained().Add(this, &GatheringController::OnNearbyResourceChargeGained);
  node->AddGatherer(*this);
  // Listed before TryAutoGather runs, since that call looks for work in this list.
  nearbyResources.push_back({owner, node});
  TryAutoGather();
}

void GatheringController::OnTriggerExit(engine::Collider& other) {
  engine::Component* owner = nullptr;
  IGatherable* node = FindGatherable(other.gameObject(), owner);
  if (node == nullptr) return;
  node->OnChargeGained().Remove(this, &GatheringController::OnNearbyResourceChargeGained);
  node->RemoveGatherer(*this);
  const auto found = std::find_if(nearbyResources.begin(), nearbyResources.end(),
                                  [&](const NearbyResource& resource) { return resource.node == node; });
  // Erases a single entry, so a node that entered through two colliders stays listed until the
  // second exit.
  if (found != nearbyResources.end()) nearbyResources.erase(found);
  // Nodes that remain but have no charges do not keep the loop alive; a later charge gain starts
  // it again.
  if (!HasGatherableResourcesInRange()) StopGathering();
}

// Resumes gathering when an empty node in range recovers. While a loop already runs, the call
// changes nothing.
void GatheringController::OnNearbyResourceChargeGained() { TryAutoGather(); }

void GatheringController::OnDisable() { LeaveAllResources(); }

// After an OnDisable the list is already empty, so this second pass has nothing left to undo.
void GatheringController::OnDestroy() { LeaveAllResources(); }

void GatheringController::LeaveAllResources() {
  // A hidden trigger hears no exits, and shown again it hears the enters anew: nothing in range is kept.
  const std::vector<NearbyResource> left = std::exchange(nearbyResources, {});
  for (const NearbyResource& resource : left) {
    if (IGatherable* node = resource.Get()) {
      node->OnChargeGained().Remove(this, &GatheringController::OnNearbyResourceChargeGained);
      node->RemoveGatherer(*this);
    }
  }
  // StopGathering raises its event on each call, so the check spares listeners a stop when no
  // gathering was going on.
  if (isGathering) StopGathering();
}

}  // namespace game
