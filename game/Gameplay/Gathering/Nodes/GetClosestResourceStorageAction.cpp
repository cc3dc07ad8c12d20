/*
 * Chooses a storage for the worker within one update, trying the assigned one first and searching
 * only when that one cannot be used.
 */
#include "game/Gameplay/Gathering/Nodes/GetClosestResourceStorageAction.h"

namespace game {

engine::Node::Status GetClosestResourceStorageAction::OnUpdate() {
  game::GatheringService* worker = GatheringService.Value().Get();
  if (worker == nullptr) return Status::Failure;
  game::ResourceStorage* storage = worker->AssignedStorage();
  // DepositResourcesAction fails on a storage without a wallet, so such an assignment is passed
  // over.
  if (storage == nullptr || !storage->HasWallet()) storage = worker->GetClosestResourceStorage();
  // None found leaves the variable as it was.
  if (storage == nullptr) return Status::Failure;
  ResourceStorage.SetValue(engine::Ref<game::ResourceStorage>(storage));
  return Status::Success;
}

}  // namespace game
