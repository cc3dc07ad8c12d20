#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PoolManager;

// One vertical pile of wallet items, bottom first, `offset` apart along the pile's up axis. Removed items go
// back to the pool they came from.
class WalletVisualizerStack : public engine::Component {
 public:
  // Editor field.
  float offset = 0.2f;

  void Inject(engine::Resolver& resolver) override;

  int ItemCount() const { return static_cast<int>(walletItems.size()); }
  // Puts the item on top: parented under the pile with the local pose it had, then raised by its place.
  void AddItemToStack(engine::GameObject& item);
  // Takes up to `count` items off the top and releases them.
  void RemoveFromStack(int count);
  // The pile's item at `index` (0 is the bottom), or null once it is gone.
  engine::GameObject* ItemAt(int index) const { return walletItems.at(static_cast<std::size_t>(index)).Get(); }

  template <class V>
  void Reflect(V& v) {
    v("offset", offset);
  }

 private:
  PoolManager* poolManager = nullptr;
  std::vector<engine::Ref<engine::GameObject>> walletItems;
};

}  // namespace game
