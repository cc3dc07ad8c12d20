#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/Characters/EntityVisualState.h"
#include "game/Characters/VisualControllerBase.h"

namespace game {

// Looks prepared as child objects, each shown for its range of levels; the last one shown publishes the
// anchors.
class EntityVisualController : public VisualControllerBase {
 public:
  void SetLevel(int level, bool forceRefresh) override;
  // Gathers every look below, inactive ones too, ordered by the level they start at.
  void Initialize() override;
  int CurrentLevel() const { return currentLevel; }
  const std::vector<engine::Ref<EntityVisualState>>& VisualStates() const { return visualStates; }

  template <class V>
  void Reflect(V& v) {
    v("currentLevel", currentLevel);
  }

 protected:
  void Start() override;

 private:
  void UpdateStates();

  std::vector<engine::Ref<EntityVisualState>> visualStates;
  int currentLevel = 0;
  bool isInitialized = false;
};

}  // namespace game
