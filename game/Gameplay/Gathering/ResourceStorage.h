#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Gathering/WalletVisualizer.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

class GatheringManager;
class ResourceManager;

// A place with a wallet of its own, shown as piles: workers deposit into it and the player empties it into
// the run wallet by walking in. It has no wallet until it is initialised (a gathering building's phase 1 does
// it), and a storage without one is offered to nobody.
class ResourceStorage : public engine::Component, public IDataPersistence {
 public:
  static constexpr const char* kPlayerTag = "Player";

  // Editor fields.
  engine::Ref<PersistentID> persistentId;
  engine::Ref<WalletVisualizer> walletVisualizer;

  void Inject(engine::Resolver& resolver) override;

  // A new wallet of its own, marked initialised.
  void Initialize();
  // Shows `newWallet` from now on; does not mark the storage initialised.
  void Initialize(std::shared_ptr<ResourceWallet> newWallet);
  // Without limits, its Id the storage's persistent id.
  std::shared_ptr<ResourceWallet> CreateNewWallet() const;
  // A new wallet taking over `data` (its Id, limits and items, which leave `data`), shown from now on.
  std::shared_ptr<ResourceWallet> Bind(ResourceWallet* data);

  const std::shared_ptr<ResourceWallet>& Wallet() const { return resourceWallet; }
  bool HasWallet() const { return static_cast<bool>(resourceWallet); }
  bool IsInitialized() const { return isInitialized; }

  // Writes a copy of the wallet, replacing an earlier record of this storage, so the record never shares the
  // live wallet and saving again never adds a second record.
  void Save(GameData& gameData) override;
  // The saved units replace what the wallet holds; the record is left as it was.
  void Load(GameData& gameData) override;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("persistentId", persistentId);
    v("walletVisualizer", walletVisualizer);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const SerializableGuid& StorageId() const;

  GatheringManager* gatheringManager = nullptr;
  ResourceManager* resourceManager = nullptr;
  std::shared_ptr<ResourceWallet> resourceWallet;
  bool isInitialized = false;
  bool registered = false;
};

}  // namespace game
