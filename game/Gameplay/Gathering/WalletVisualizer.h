#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/Gathering/WalletVisualizerStack.h"

namespace game {

class PoolManager;
class ResourceWallet;

// Shows a wallet's units as pooled item objects on piles: each unit added puts one item on a random pile,
// each unit removed takes one off, emptying the first piles first. It follows one wallet at a time and holds
// it weakly, so a wallet that goes first leaves nothing to detach from.
class WalletVisualizer : public engine::Component {
 public:
  // Editor fields.
  engine::AssetRef<engine::Template> walletItemPrefab;
  std::vector<engine::Ref<WalletVisualizerStack>> stacks;

  WalletVisualizer() = default;
  WalletVisualizer(const WalletVisualizer&) = delete;
  WalletVisualizer& operator=(const WalletVisualizer&) = delete;
  // One that never woke gets no OnDestroy, yet may have been bound while inactive.
  ~WalletVisualizer() override { UnSubscribe(); }

  void Inject(engine::Resolver& resolver) override;

  // Detaches from the wallet shown so far and attaches to `newWallet` (none shows nothing more). Items
  // already on the piles stay.
  void Initialize(const std::shared_ptr<ResourceWallet>& newWallet);
  // Adds the two handlers to the wallet's callbacks, at most once; nothing without a wallet.
  void Subscribe();
  // Removes them; nothing without a wallet.
  void UnSubscribe();

  void OnItemAdded(const std::string& id, int amount);
  void OnItemRemoved(const std::string& id, int amount);

  // The wallet shown, or null.
  std::shared_ptr<ResourceWallet> Wallet() const { return wallet.lock(); }
  // Items on every pile.
  int ItemCount() const;

  template <class V>
  void Reflect(V& v) {
    v("walletItemPrefab", walletItemPrefab);
    v("stacks", stacks);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PoolManager* poolManager = nullptr;
  std::weak_ptr<ResourceWallet> wallet;
};

}  // namespace game
