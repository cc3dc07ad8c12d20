#pragma once

#include <memory>
#include <string>

#include "game/Characters/IResourceManager.h"
#include "game/Generic/Manager.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// The level's owner of the player's run wallet (no limits), which everything that pays or credits
// resources uses. Saving shares the wallet with the active-run record; loading moves the saved amounts in.
class ResourceManager : public Manager, public IDataPersistence, public IResourceManager {
 public:
  ResourceManager() : wallet(std::make_shared<ResourceWallet>()) {}

  const std::shared_ptr<ResourceWallet>& Wallet() const { return wallet; }
  // Added unchanged, raising onItemAdded then onItemChanged.
  void AddResource(const std::string& id, int amount) override { wallet->AddItem(id, amount); }

  // Stores the run wallet itself (not a copy) in the active-run record, so later changes reach the record.
  void Save(GameData& gameData) override;
  // Moves the saved amounts (with the saved Id and limits) into the run wallet, raising its callbacks, then
  // points the record at the run wallet as Save does. Loading the record again adds nothing.
  void Load(GameData& gameData) override;

 private:
  std::shared_ptr<ResourceWallet> wallet;
};

}  // namespace game
