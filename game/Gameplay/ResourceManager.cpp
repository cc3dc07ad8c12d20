#include "game/Gameplay/ResourceManager.h"

#include "engine/core/Assert.h"
#include "game/SaveSystem/GameData.h"

namespace game {

void ResourceManager::Save(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "ResourceManager::Save: the save data has no active run");
  gameData.ActiveRunData->ResourceWallet = wallet;
}

void ResourceManager::Load(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "ResourceManager::Load: the save data has no active run");
  const std::shared_ptr<ResourceWallet>& saved = gameData.ActiveRunData->ResourceWallet;
  // A record already pointing at the run wallet (the second load of a resume) has nothing left to move.
  if (saved && saved != wallet) wallet->CopyStateFrom(*saved);
  gameData.ActiveRunData->ResourceWallet = wallet;
}

}  // namespace game
