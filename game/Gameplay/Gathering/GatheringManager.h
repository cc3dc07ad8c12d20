#pragma once

#include <vector>

#include "game/Generic/Manager.h"

namespace game {

class IGatherable;
class ResourceStorage;

// The level's registry of resource nodes and storages that the workers search, in registration order.
class GatheringManager : public Manager {
 public:
  // The lists as they are, not copies.
  const std::vector<IGatherable*>& GetGatheringNodes() const { return gatheringNodes; }
  // No duplicate test.
  void AddGatheringNodeToList(IGatherable& node) { gatheringNodes.push_back(&node); }
  // Removes the first occurrence.
  void RemoveGatheringNodeFromList(IGatherable& node);
  const std::vector<ResourceStorage*>& GetResourceStorage() const { return resourceStorage; }
  void AddResourceStorageToList(ResourceStorage& storage) { resourceStorage.push_back(&storage); }
  void RemoveResourceStorageFromList(ResourceStorage& storage);

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 private:
  std::vector<IGatherable*> gatheringNodes;
  std::vector<ResourceStorage*> resourceStorage;
};

}  // namespace game
