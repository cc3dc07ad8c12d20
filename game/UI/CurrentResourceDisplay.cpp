/*
 * Shows one resource's amount and follows changes to it through the wallet's onItemChanged event.
 * OnEnable subscribes and draws the current amount, and OnDisable unsubscribes from that same
 * wallet.
 */
#include "game/UI/CurrentResourceDisplay.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void CurrentResourceDisplay::Inject(engine::Resolver& resolver) {
  // A level without a run wallet still opens its window; the display shows nothing.
  ResourceManager* manager = resolver.TryResolve<ResourceManager>();
  if (resolver.isChecking()) return;
  // Cleared first, so a level without a manager does not keep the previous level's binding.
  resourceManager = {};
  if (manager != nullptr) resourceManager.Bind(*manager, resolver);
}

const std::string& CurrentResourceDisplay::Key() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  return resourceToDisplay ? resourceToDisplay->value : none;
}

void CurrentResourceDisplay::OnEnable() {
  ResourceManager* manager = resourceManager.Get();
  if (manager == nullptr) return;
  if (!isSubscribed) {
    manager->Wallet()->onItemChanged.Add(this, &CurrentResourceDisplay::OnItemChanged);
    subscribedWallet = manager->Wallet();
    isSubscribed = true;
  }
  // Drawn at once, since the event reports later changes only.
  Show(manager->Wallet()->GetItemAmount(Key()));
}

void CurrentResourceDisplay::OnDisable() {
  if (!isSubscribed) return;
  isSubscribed = false;
  // Uses the remembered wallet rather than asking the manager, which may be gone by now; an
  // expired wallet needs no removal.
  if (const std::shared_ptr<ResourceWallet> wallet = subscribedWallet.lock()) {
    wallet->onItemChanged.Remove(this, &CurrentResourceDisplay::OnItemChanged);
  }
  subscribedWallet.reset();
}

void CurrentResourceDisplay::OnItemChanged(const std::string& id, int newAmount) {
  // The event covers the whole wallet, so other resources are filtered out here.
  if (id == Key()) Show(newAmount);
}

void CurrentResourceDisplay::Show(int amount) {
  if (resourceDisplay) resourceDisplay->SetResource(Key(), amount);
}

}  // namespace game
