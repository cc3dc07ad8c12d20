/*
 * Takes nodes and storages out of the registry's lists by address, through one shared helper.
 */
#include "game/Gameplay/Gathering/GatheringManager.h"

#include <algorithm>

namespace game {
namespace {

template <class T>
void RemoveFirst(std::vector<T*>& list, T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  // Erasing shifts later entries down, so registration order survives; an unregistered item
  // changes nothing.
  if (found != list.end()) list.erase(found);
}

}  // namespace

void GatheringManager::RemoveGatheringNodeFromList(IGatherable& node) { RemoveFirst(gatheringNodes, &node); }

void GatheringManager::RemoveResourceStorageFromList(ResourceStorage& storage) {
  RemoveFirst(resourceStorage, &storage);
}

}  // namespace game
