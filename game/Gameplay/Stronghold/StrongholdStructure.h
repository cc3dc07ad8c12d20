#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Characters/IDamageable.h"
#include "game/Utility/StructureVisualState.h"

namespace game {

// One structure of the stronghold: present for stronghold levels in [enableAtLevel, disableAtLevel), with
// looks per level range.
class StrongholdStructure : public engine::Component {
 public:
  // Editor fields.
  int enableAtLevel = 0;
  int disableAtLevel = std::numeric_limits<int>::max();
  std::vector<StructureVisualState> visualStates;

  // Null when the structure cannot be damaged.
  IDamageable* Damageable() const { return damageable.Get(); }

  // A dead structure keeps its state. Otherwise the object follows the level and each look is shown for
  // levels in [its enableAtLevel, its disableAtLevel], both bounds included.
  void Refresh(int level);

  template <class V>
  void Reflect(V& v) {
    v("enableAtLevel", enableAtLevel);
    v("disableAtLevel", disableAtLevel);
    v("visualStates", visualStates);
  }

 protected:
  void Awake() override;

 private:
  engine::Ref<IDamageable> damageable;
};

}  // namespace game
