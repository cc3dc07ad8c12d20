#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/StatType.h"
#include "game/UI/StatDisplaySettingSO.h"

namespace game {

// The on-screen names of the stats, looked up by stat; the first entry for a stat wins.
class StatDisplaySettingCollectionSO : public engine::Asset {
 public:
  std::vector<engine::AssetRef<StatDisplaySettingSO>> allStatSettings;

  // Rebuilds the lookup when it does not match the list in count (a list with empty or repeated entries
  // never does, so it is rebuilt on every query).
  const StatDisplaySettingSO* GetSettings(StatType statType) const;
  void CacheLookup() const;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("allStatSettings", allStatSettings);
  }

 protected:
  void OnAfterLoad() override { CacheLookup(); }

 private:
  // Derived from the list; not content.
  mutable std::optional<std::unordered_map<StatType, const StatDisplaySettingSO*>> _lookup;
};

}  // namespace game
