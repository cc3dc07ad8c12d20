/*
 * Indexes tagged objects by id for tutorial actions to look up. CacheObjects takes a snapshot, and
 * GetGameObjects goes through TryGetObjects, so both share its checks for a missing snapshot, an
 * unknown id and destroyed objects.
 */
#include "game/Tutorials/TutorialObjectCache.h"

#include "engine/core/World.h"

namespace game {

void TutorialObjectCache::CacheObjects() {
  objectCache.clear();
  for (TutorialObject* tagged : world().FindObjectsByType<TutorialObject>(true)) {
    // Tags without an id would otherwise pile up under a null key.
    if (tagged->ObjectId() == nullptr) continue;
    objectCache[tagged->ObjectId()].emplace_back(tagged);
  }
  hasInitialized = true;
}

bool TutorialObjectCache::TryGetObjects(const TutorialObjectId* objectId,
                                        std::vector<TutorialObject*>& tutorialObjects) const {
  tutorialObjects.clear();
  if (!hasInitialized) return false;
  const auto found = objectCache.find(objectId);
  if (found == objectCache.end()) return false;
  for (const engine::Ref<TutorialObject>& tagged : found->second) {
    if (tagged) tutorialObjects.push_back(tagged.Get());
  }
  // The id was known at collection, so this is true even if its objects are all gone and the list
  // is empty.
  return true;
}

std::vector<engine::GameObject*> TutorialObjectCache::GetGameObjects(const TutorialObjectId* objectId) const {
  std::vector<engine::GameObject*> objects;
  std::vector<TutorialObject*> tagged;
  if (!TryGetObjects(objectId, tagged)) return objects;
  for (TutorialObject* object : tagged) objects.push_back(&object->gameObject());
  return objects;
}

}  // namespace game
