/*
 * Keeps a resource node's charge count and everything that hangs on it. Start fills the node and
 * registers it with the manager, a completed gather pays out and takes a charge, and a timed
 * routine gives charges back. Changes to the count go through AddCharge, which brings the label,
 * the visuals and the recharge routine in line with it. OnDestroy stops the routine and undoes the
 * registration.
 */
#include "game/Gameplay/Gathering/GatherableResource.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Gameplay/Gathering/GatheringManager.h"

namespace game {

void GatherableResource::Inject(engine::Resolver& resolver) {
  GatheringManager& manager = resolver.Resolve<GatheringManager>();
  if (resolver.isChecking()) return;
  gatheringManager = &manager;
  objectResolver = resolver.weak_from_this();
}

void GatherableResource::Start() {
  REDOUBT_ASSERT(stats, "GatherableResource on '" + gameObject().name() + "' has no stats");
  REDOUBT_ASSERT(text, "GatherableResource on '" + gameObject().name() + "' has no text label");
  REDOUBT_ASSERT(gatherEffect, "GatherableResource on '" + gameObject().name() + "' has no gather effect");
  // RefreshVisualState takes the first threshold that fits, so the list has to ascend before the
  // first AddCharge below.
  std::stable_sort(visualStates.begin(), visualStates.end(),
                   [](const auto& a, const auto& b) { return a.healthPercentage < b.healthPercentage; });
  // Adding the difference lands exactly on the maximum: from 10 with a maximum of 3 it adds -7. It
  // also draws the label and visuals for the first time.
  AddCharge(stats->MaxCharges() - currentCharges);
  if (gatheringManager != nullptr) {
    gatheringManager->AddGatheringNodeToList(*this);
    registered = true;
  }
}

void GatherableResource::OnDestroy() {
  StopRoutine(rechargeRoutine);
  // The flag is set only after a successful registration, so the manager pointer is known to be
  // set here.
  if (registered) gatheringManager->RemoveGatheringNodeFromList(*this);
  registered = false;
}

std::vector<GatheringSpot*> GatherableResource::GatheringSpots() const {
  std::vector<GatheringSpot*> spots;
  for (const engine::Ref<GatheringSpot>& spot : gatheringSpots)
    if (spot) spots.push_back(spot.Get());
  return spots;
}

bool GatherableResource::TryGetAvailableGatheringSpot(GatheringSpot*& spot) const {
  for (const engine::Ref<GatheringSpot>& candidate : gatheringSpots) {
    if (candidate && !candidate->IsReserved()) {
      spot = candidate.Get();
      return true;
    }
  }
  spot = nullptr;
  return false;
}

float GatherableResource::CurrentChargesPercentage() const {
  if (HasInfiniteCharges()) return 1.0f;
  return static_cast<float>(currentCharges) / static_cast<float>(stats->MaxCharges());
}

void GatherableResource::AddGatherer(IGatherer& gatherer) { currentGatherers.emplace_back(&gatherer); }

// Removes one entry at most, so a gatherer added twice has to be removed twice.
void GatherableResource::RemoveGatherer(IGatherer& gatherer) {
  const auto found = std::find_if(currentGatherers.begin(), currentGatherers.end(),
                                  [&](const engine::Ref<IGatherer>& held) { return held.Get() == &gatherer; });
  if (found != currentGatherers.end()) currentGatherers.erase(found);
}

engine::Vector3 GatherableResource::GetPosition() const { return transform().position(); }

void GatherableResource::OnGatheringComplete(IGatherer& gatherer) {
  const bool finite = !HasInfiniteCharges();
  // Another gatherer may have taken the last charge while this gather was under way; it then pays
  // nothing.
  if (finite && currentCharges <= 0) return;
  const ResourceId* resource = stats->Resource().Get();
  const int amount = stats->AmountPerGather();
  const std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  if (flyingResourcePrefab && resolver) {
    FlyingResource& flying =
        resolver->Instantiate(flyingResourcePrefab, transform().position(), engine::Quat::identity());
    flying.Initialize(gatherer, resource, amount);
  } else if (resource != nullptr) {
    gatherer.AddToResourceWallet(resource->value, amount);
  }
  gatherEffect->Play();
  // Raised before the charge is taken, so listeners still read the count from before this gather.
  onGathered.Invoke();
  // An infinite node's counter still moves below -1 and climbs back through the recharge.
  if (finite || currentCharges <= 0) AddCharge(-1);
}

void GatherableResource::AddCharge(int amount) {
  currentCharges += amount;
  text->SetText(std::to_string(currentCharges));
  RefreshVisualState();
  // Recharge itself calls AddCharge, and the running check keeps that call from starting a second
  // routine.
  if (currentCharges < stats->MaxCharges() && !rechargeRoutine.IsRunning()) rechargeRoutine = StartRoutine(Recharge());
}

// Shows one state at most, the lowest threshold that is not below the ratio. With thresholds 0.3,
// 0.6 and 1.0, a ratio of 0.5 shows the 0.6 state; a ratio above them all hides every state.
void GatherableResource::RefreshVisualState() {
  const float ratio = CurrentChargesPercentage();
  bool shown = false;
  for (GatherableResourceVisualState& state : visualStates) {
    const bool show = !shown && state.healthPercentage >= ratio;
    shown = shown || show;
    if (state.visuals) state.visuals->SetActive(show);
  }
}

engine::Routine GatherableResource::Recharge() {
  while (currentCharges < stats->MaxCharges()) {
    co_await engine::WaitForSeconds(stats->RechargeDuration());
    // The missing amount is worked out after the wait, so charges taken meanwhile are refilled
    // too.
    AddCharge(stats->RechargeAllCharges() ? stats->MaxCharges() - currentCharges : 1);
    // Raised after the count has risen, so a listener that asks CanGather sees the new charge.
    onChargeGained.Invoke();
  }
}

}  // namespace game
