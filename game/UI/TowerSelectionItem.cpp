/*
 * Fills a card from one tower's data and reports that tower's type when pressed.
 */
#include "game/UI/TowerSelectionItem.h"

namespace game {

void TowerSelectionItem::Initialize(TowerDataSO& towerData) {
  data.Reset(&towerData);
  if (title) title->SetText(towerData.Title());
  if (description) description->SetText(towerData.Description());
  if (towerImage) towerImage->SetSprite(towerData.TowerSprite());
}

void TowerSelectionItem::SelectTower() {
  // A card not yet initialised reports nothing.
  if (data) onTowerSelected.Invoke(data->towerType.Get());
}

}  // namespace game
