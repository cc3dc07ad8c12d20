#pragma once

#include <string>

#include "engine/assets/TemplateRef.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Generic/TowerTypeId.h"

namespace game {

// One tower type of the catalogue: the template a tower slot builds and what the tower list shows of it.
class TowerDataSO : public engine::Asset {
 public:
  engine::AssetRef<TowerTypeId> towerType;
  engine::TemplateRef<PlayerOwnedUnitController> towerPrefab;
  std::string title;
  std::string description;
  // Content id of the picture.
  std::string towerSprite;

  const engine::AssetRef<TowerTypeId>& TowerType() const { return towerType; }
  const engine::TemplateRef<PlayerOwnedUnitController>& TowerPrefab() const { return towerPrefab; }
  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  const std::string& TowerSprite() const { return towerSprite; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("towerType", towerType);
    v("towerPrefab", towerPrefab);
    v("title", title);
    v("description", description);
    v("towerSprite", towerSprite);
  }
};

}  // namespace game
