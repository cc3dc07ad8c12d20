/*
 * Keeps a wallet for one storage and ties it to the rest of the game. Inject supplies the
 * managers, Start lists the storage with the gathering manager, and OnDestroy takes it off again.
 * The wallet arrives separately through Initialize or Bind, and the visualizer is pointed at the
 * same object. Save and Load exchange its contents with the active run's records, matched by
 * wallet Id.
 */
#include "game/Gameplay/Gathering/ResourceStorage.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Collider.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"

namespace game {

void ResourceStorage::Inject(engine::Resolver& resolver) {
  GatheringManager& gathering = resolver.Resolve<GatheringManager>();
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  // Both managers are resolved before this return, so a checking pass still exercises the lookups
  // but stores nothing.
  if (resolver.isChecking()) return;
  gatheringManager = &gathering;
  resourceManager = &resources;
}

void ResourceStorage::Start() {
  if (gatheringManager == nullptr) return;
  gatheringManager->AddResourceStorageToList(*this);
  registered = true;
}

// `registered` is set only after Start has used the manager, so the pointer is not null here; a
// storage that never started has nothing to remove.
void ResourceStorage::OnDestroy() {
  if (registered) gatheringManager->RemoveResourceStorageFromList(*this);
  registered = false;
}

const SerializableGuid& ResourceStorage::StorageId() const {
  return persistentId ? persistentId->Id() : SerializableGuid::Empty;
}

void ResourceStorage::Initialize() {
  Initialize(CreateNewWallet());
  isInitialized = true;
}

void ResourceStorage::Initialize(std::shared_ptr<ResourceWallet> newWallet) {
  resourceWallet = std::move(newWallet);
  // The visualizer must be handed each new wallet, or it would go on following the previous one.
  if (walletVisualizer) walletVisualizer->Initialize(resourceWallet);
}

std::shared_ptr<ResourceWallet> ResourceStorage::CreateNewWallet() const {
  auto wallet = std::make_shared<ResourceWallet>();
  wallet->SetId(StorageId());
  return wallet;
}

std::shared_ptr<ResourceWallet> ResourceStorage::Bind(ResourceWallet* data) {
  auto wallet = std::make_shared<ResourceWallet>();
  if (data != nullptr) wallet->CopyStateFrom(*data);
  Initialize(wallet);
  return wallet;
}

// Needs `isInitialized`, which only the Initialize without parameters sets; having a wallet is not
// enough.
void ResourceStorage::Save(GameData& gameData) {
  if (!gameData.ActiveRunData || !isInitialized || !resourceWallet) return;
  auto copy = std::make_shared<ResourceWallet>();
  copy->RestoreSavedState(resourceWallet->Id(), resourceWallet->TotalItemLimit(), resourceWallet->SingleItemLimit(),
                          resourceWallet->GetItems());
  auto& records = gameData.ActiveRunData->StorageStats;
  // The Id decides between replacing and appending: saving with 5 units and later with 8 leaves
  // one record, holding 8. Null entries are skipped.
  const auto earlier = std::find_if(records.begin(), records.end(), [&](const std::shared_ptr<ResourceWallet>& saved) {
    return saved && saved->Id() == copy->Id();
  });
  if (earlier != records.end()) {
    *earlier = std::move(copy);
  } else {
    records.push_back(std::move(copy));
  }
}

// Without an active run or a matching record the wallet keeps what it holds. With a record the
// wallet must already exist, so initialise the storage before loading.
void ResourceStorage::Load(GameData& gameData) {
  if (!gameData.ActiveRunData) return;
  const auto& records = gameData.ActiveRunData->StorageStats;
  const SerializableGuid& id = StorageId();
  const auto record = std::find_if(records.begin(), records.end(), [&](const std::shared_ptr<ResourceWallet>& saved) {
    return saved && saved->Id() == id;
  });
  if (record == records.end()) return;
  REDOUBT_FAIL_IF(!resourceWallet, "Resource storage {}: a saved record was found, but the storage has no wallet yet",
                  gameObject().name());
  // The live wallet is refilled instead of being swapped for another, so the visualizer and other
  // holders of the pointer stay attached. Only items are read from the record, not its limits.
  resourceWallet->Empty();
  for (const auto& [resource, amount] : (*record)->GetItems()) resourceWallet->AddItem(resource, amount);
}

void ResourceStorage::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  if (!resourceWallet || resourceWallet->IsEmpty() || resourceManager == nullptr) return;
  resourceManager->Wallet()->AddItems(*resourceWallet, true);
}

}  // namespace game
