/*
 * Finds a stat's display settings through a map built from the asset list, or returns null for a
 * stat without an entry.
 */
#include "game/UI/StatDisplaySettingCollectionSO.h"

namespace game {

const StatDisplaySettingSO* StatDisplaySettingCollectionSO::GetSettings(StatType statType) const {
  if (!_lookup || _lookup->size() != allStatSettings.size()) CacheLookup();
  const auto it = _lookup->find(statType);
  return it != _lookup->end() ? it->second : nullptr;
}

void StatDisplaySettingCollectionSO::CacheLookup() const {
  // Starts from an empty map, so entries of a former list do not linger.
  _lookup.emplace();
  for (const engine::AssetRef<StatDisplaySettingSO>& setting : allStatSettings) {
    if (setting) _lookup->try_emplace(setting->statType, setting.Get());
  }
}

}  // namespace game
