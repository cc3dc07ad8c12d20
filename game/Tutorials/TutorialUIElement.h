#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/UIElementId.h"

namespace game {

// Tags a UI widget so tutorial actions can show or hide it by id.
class TutorialUIElement : public engine::Component {
 public:
  engine::AssetRef<UIElementId> elementId;

  const UIElementId* ElementID() const { return elementId.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("elementId", elementId);
  }
};

}  // namespace game
