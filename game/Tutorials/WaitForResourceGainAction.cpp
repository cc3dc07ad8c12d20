/*
 * Listens to the wallet for one large enough gain. StartAction subscribes, OnItemAdded filters
 * each gain, and Release undoes the subscription through the manager remembered in subscribedTo.
 */
#include "game/Tutorials/WaitForResourceGainAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void WaitForResourceGainAction::Inject(engine::Resolver& resolver) {
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  if (resolver.isChecking()) return;
  resourceManager = &resources;
}

void WaitForResourceGainAction::StartAction() {
  BaseTutorialAction::StartAction();
  if (resourceManager == nullptr || !resourceManager->Wallet() || subscribedTo) return;
  resourceManager->Wallet()->onItemAdded.Add(this, &WaitForResourceGainAction::OnItemAdded);
  subscribedTo = resourceManager;
}

void WaitForResourceGainAction::OnItemAdded(const std::string& id, int amount) {
  if (resourceId && id != resourceId->value) return;
  // With a minimum of 5, gains of 3 and 4 are both ignored and a gain of 5 completes.
  if (amount < minimumAmount) return;
  Release();
  CompleteAction();
}

void WaitForResourceGainAction::Release() {
  // The reference is empty when the manager has gone first; then there is nothing to unsubscribe
  // from.
  if (ResourceManager* resources = subscribedTo.Get(); resources != nullptr && resources->Wallet()) {
    resources->Wallet()->onItemAdded.Remove(this, &WaitForResourceGainAction::OnItemAdded);
  }
  subscribedTo = nullptr;
}

}  // namespace game
