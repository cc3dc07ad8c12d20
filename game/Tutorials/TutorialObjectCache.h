#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Tutorials/TutorialObject.h"

namespace game {

// The tagged objects of the loaded scenes by id, collected when a tutorial starts: objects tagged later are
// found only at the next collection. Ids compare as the same asset.
class TutorialObjectCache : public engine::Component {
 public:
  void CacheObjects();
  // False before the first collection; otherwise whether the id has objects.
  bool TryGetObjects(const TutorialObjectId* objectId, std::vector<TutorialObject*>& tutorialObjects) const;
  std::vector<engine::GameObject*> GetGameObjects(const TutorialObjectId* objectId) const;
  // The T on each of those objects itself; objects without one are skipped.
  template <class T>
  std::vector<T*> GetComponents(const TutorialObjectId* objectId) const;

 private:
  std::unordered_map<const TutorialObjectId*, std::vector<engine::Ref<TutorialObject>>> objectCache;
  bool hasInitialized = false;
};

template <class T>
std::vector<T*> TutorialObjectCache::GetComponents(const TutorialObjectId* objectId) const {
  std::vector<T*> found;
  for (engine::GameObject* object : GetGameObjects(objectId)) {
    if (T* component = object->GetComponent<T>()) found.push_back(component);
  }
  return found;
}

}  // namespace game
