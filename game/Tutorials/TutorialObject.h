#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/TutorialObjectId.h"

namespace game {

// Tags a scene object so tutorial actions can find it by id; several objects may share an id.
class TutorialObject : public engine::Component {
 public:
  engine::AssetRef<TutorialObjectId> objectId;

  const TutorialObjectId* ObjectId() const { return objectId.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("objectId", objectId);
  }
};

}  // namespace game
