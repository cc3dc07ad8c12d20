/*
 * Keeps one pile as a list whose back is the top: adding appends and positions an item, removing
 * pops from the back, so the remaining items never need to move.
 */
#include "game/Gameplay/Gathering/WalletVisualizerStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/Utility/PoolManager.h"

namespace game {

void WalletVisualizerStack::Inject(engine::Resolver& resolver) {
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  if (resolver.isChecking()) return;
  poolManager = pools;
}

void WalletVisualizerStack::AddItemToStack(engine::GameObject& item) {
  walletItems.emplace_back(&item);
  engine::Transform& itemTransform = item.transform();
  itemTransform.SetParent(&transform(), false);
  // The item is already in the list, hence the minus one: with an offset of 0.2 the first item is
  // raised by 0 and the third by 0.4.
  const float height = offset * static_cast<float>(ItemCount() - 1);
  itemTransform.SetLocalPosition(itemTransform.localPosition() + engine::Vector3{0.0f, height, 0.0f});
}

void WalletVisualizerStack::RemoveFromStack(int count) {
  // Asking for more than the pile holds just empties it. An entry whose object is gone still uses
  // up one of `count`.
  for (int removed = 0; removed < count && !walletItems.empty(); ++removed) {
    engine::GameObject* item = walletItems.back().Get();
    walletItems.pop_back();
    if (item == nullptr) continue;  // already destroyed with its scene
    if (poolManager != nullptr) {
      poolManager->Release(*item);
    } else {
      // Without a pool to return to, the item must still leave the pile.
      world().Destroy(item);
    }
  }
}

}  // namespace game
