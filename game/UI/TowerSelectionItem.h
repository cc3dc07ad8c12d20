#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/Towers/TowerDataSO.h"
#include "game/Generic/TowerTypeId.h"

namespace game {

// One card of the tower list: a tower type's title, description and picture; pressing it chooses the type.
class TowerSelectionItem : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Image> towerImage;

  // The card's tower type, when it is pressed.
  engine::Event<TowerTypeId*> onTowerSelected;

  void Initialize(TowerDataSO& towerData);
  const TowerDataSO* Data() const { return data.Get(); }
  // Bound to the card's press.
  void SelectTower();

  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("description", description);
    v("towerImage", towerImage);
    v.Method("SelectTower", &TowerSelectionItem::SelectTower);
  }

 private:
  engine::AssetRef<TowerDataSO> data;
};

}  // namespace game
