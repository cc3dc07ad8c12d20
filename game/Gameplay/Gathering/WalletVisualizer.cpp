/*
 * Mirrors a wallet's contents as item objects by listening to its added and removed callbacks.
 * Initialize moves the two subscriptions from one wallet to the next, OnItemAdded draws objects
 * from the pool and spreads them over the piles, and OnItemRemoved takes them off again. The item
 * ids are ignored, so the piles show how many units there are, not which kind.
 */
#include "game/Gameplay/Gathering/WalletVisualizer.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Utility/PoolManager.h"

namespace game {

void WalletVisualizer::Inject(engine::Resolver& resolver) {
  // The pool is optional at this point; its absence is reported only when an item has to be shown.
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  if (resolver.isChecking()) return;
  poolManager = pools;
}

void WalletVisualizer::Awake() {
  if (stacks.empty()) engine::Log::Error("Wallet visualizer " + gameObject().name() + ": stacks is empty");
}

void WalletVisualizer::OnDestroy() { UnSubscribe(); }

void WalletVisualizer::Initialize(const std::shared_ptr<ResourceWallet>& newWallet) {
  // Must run before `wallet` is replaced, because it detaches from whatever wallet that member
  // points to.
  UnSubscribe();
  wallet = newWallet;
  Subscribe();
}

void WalletVisualizer::Subscribe() {
  const std::shared_ptr<ResourceWallet> shown = wallet.lock();
  if (!shown) return;
  // The Contains tests keep a repeated Subscribe from adding a handler twice, which would show two
  // items for each unit.
  if (!shown->onItemAdded.Contains(this, &WalletVisualizer::OnItemAdded)) {
    shown->onItemAdded.Add(this, &WalletVisualizer::OnItemAdded);
  }
  if (!shown->onItemRemoved.Contains(this, &WalletVisualizer::OnItemRemoved)) {
    shown->onItemRemoved.Add(this, &WalletVisualizer::OnItemRemoved);
  }
}

void WalletVisualizer::UnSubscribe() {
  const std::shared_ptr<ResourceWallet> shown = wallet.lock();
  if (!shown) return;
  shown->onItemAdded.Remove(this, &WalletVisualizer::OnItemAdded);
  shown->onItemRemoved.Remove(this, &WalletVisualizer::OnItemRemoved);
}

void WalletVisualizer::OnItemAdded(const std::string& /*id*/, int amount) {
  if (amount <= 0) return;
  // Empty slots in the editor list are dropped first, so the random index below picks among
  // existing piles only.
  std::vector<WalletVisualizerStack*> piles;
  for (const engine::Ref<WalletVisualizerStack>& stack : stacks) {
    if (stack) piles.push_back(stack.Get());
  }
  REDOUBT_FAIL_IF(piles.empty(), "Wallet visualizer {}: no pile to show {} items on", gameObject().name(), amount);
  REDOUBT_FAIL_IF(!walletItemPrefab, "Wallet visualizer {}: walletItemPrefab is not set", gameObject().name());
  REDOUBT_FAIL_IF(poolManager == nullptr, "Wallet visualizer {}: no pool manager was injected", gameObject().name());
  engine::Random& random = world().random();
  // A pile is drawn for each unit separately, so 3 units may land on three piles or all on one.
  for (int added = 0; added < amount; ++added) {
    engine::GameObject& item =
        poolManager->Get(*walletItemPrefab, engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Quat::identity());
    piles[static_cast<std::size_t>(random.Index(static_cast<int>(piles.size())))]->AddItemToStack(item);
  }
}

// Walks the piles in list order until the amount is used up. With piles of 2, 0 and 5 items,
// removing 4 takes 2 from the first, skips the second and takes 2 from the third, leaving 3. If
// fewer items are shown than were removed, it ends with the piles empty.
void WalletVisualizer::OnItemRemoved(const std::string& /*id*/, int amount) {
  for (const engine::Ref<WalletVisualizerStack>& stack : stacks) {
    if (amount <= 0) return;
    if (!stack || stack->ItemCount() == 0) continue;
    const int taken = std::min(stack->ItemCount(), amount);
    stack->RemoveFromStack(taken);
    amount -= taken;
  }
}

int WalletVisualizer::ItemCount() const {
  int count = 0;
  for (const engine::Ref<WalletVisualizerStack>& stack : stacks) {
    if (stack) count += stack->ItemCount();
  }
  return count;
}

}  // namespace game
