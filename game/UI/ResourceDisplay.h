#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/Zones/IResourceDisplay.h"
#include "game/Generic/ResourceId.h"

namespace game {

// A label showing a number of resources: a wallet amount on the heads-up display, or a zone's price.
class ResourceDisplay : public engine::Component, public IResourceDisplay {
 public:
  // Editor field.
  engine::Ref<engine::Text> text;

  // The amount as a plain decimal number; the id is not shown.
  void SetResource(const std::string& id, int amount) override;
  void SetResource(const ResourceId& id, int amount) { SetResource(id.value, amount); }
  void Clear() override;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
  }
};

}  // namespace game
