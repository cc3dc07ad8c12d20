/*
 * Maps a tower level to a top and a bottom by using it as an index in which the tops run fastest.
 * Loading rejects empty tables, because the lookups divide by the number of tops.
 */
#include "game/Characters/TowerVisualConfig.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Assert.h"
#include "engine/reflect/ContentError.h"

namespace game {

void TowerVisualConfig::OnAfterLoad() {
  const std::string file = engine::AssetDatabase::FileName(assetPath());
  if (topVisuals.empty()) throw engine::ContentError(file, "topVisuals", "a tower needs at least one top");
  if (bottomVisuals.empty()) throw engine::ContentError(file, "bottomVisuals", "a tower needs at least one bottom");
}

// The inner max keeps the upper bound from falling to -1 for empty tables, which std::clamp does
// not allow.
int TowerVisualConfig::Clamp(int level) const { return std::clamp(level, 0, std::max(MaxLevelVisuals() - 1, 0)); }

const engine::TemplateRef<TowerTopVisual>& TowerVisualConfig::GetTopVisualForLevel(int level) const {
  REDOUBT_ASSERT(!topVisuals.empty() && !bottomVisuals.empty(), "a tower look needs a top and a bottom");
  return topVisuals[static_cast<std::size_t>(Clamp(level)) % topVisuals.size()];
}

const engine::TemplateRef<TowerBottomVisual>& TowerVisualConfig::GetBottomVisualForLevel(int level) const {
  REDOUBT_ASSERT(!topVisuals.empty() && !bottomVisuals.empty(), "a tower look needs a top and a bottom");
  // With 3 tops and 2 bottoms, level 4 gives top 1 and bottom 1; level 9 is clamped to 5.
  return bottomVisuals[static_cast<std::size_t>(Clamp(level)) / topVisuals.size()];
}

}  // namespace game
