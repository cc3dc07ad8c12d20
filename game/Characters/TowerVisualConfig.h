#pragma once

#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/reflect/Asset.h"
#include "game/Characters/TowerTopVisual.h"

namespace game {

// The part tables of a tower: the top changes at every level, the bottom every (number of tops) levels.
class TowerVisualConfig : public engine::Asset {
 public:
  std::vector<engine::TemplateRef<TowerTopVisual>> topVisuals;
  std::vector<engine::TemplateRef<TowerBottomVisual>> bottomVisuals;

  int MaxLevelVisuals() const { return static_cast<int>(topVisuals.size() * bottomVisuals.size()); }
  // Levels are clamped into the table, so a level beyond it shows the last combination.
  const engine::TemplateRef<TowerTopVisual>& GetTopVisualForLevel(int level) const;
  const engine::TemplateRef<TowerBottomVisual>& GetBottomVisualForLevel(int level) const;

  template <class V>
  void Reflect(V& v) {
    v("topVisuals", topVisuals);
    v("bottomVisuals", bottomVisuals);
  }

 protected:
  void OnAfterLoad() override;

 private:
  int Clamp(int level) const;
};

}  // namespace game
