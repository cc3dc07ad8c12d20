#pragma once

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One look of a structure, unit or tower, shown over a range of levels.
struct StructureVisualState {
  engine::Ref<engine::GameObject> visual;
  int enableAtLevel = 0;
  int disableAtLevel = std::numeric_limits<int>::max();

  // Shows the visual exactly when enableAtLevel <= level < disableAtLevel; without a visual, nothing.
  void InitializeForLevel(int level) {
    if (visual) visual->SetActive(enableAtLevel <= level && level < disableAtLevel);
  }

  template <class V>
  void Reflect(V& v) {
    v("visual", visual);
    v("enableAtLevel", enableAtLevel);
    v("disableAtLevel", disableAtLevel);
  }
};

}  // namespace game
