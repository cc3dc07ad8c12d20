#pragma once

#include "engine/core/Object.h"

namespace game {

// Two-phase start of a level object: set up before the saved run is applied, refresh after it.
class ITwoPhaseInitializable : public engine::ObjectInterface {
 public:
  virtual ~ITwoPhaseInitializable() = default;

  // Phase 1, when the level starts, before any saved data is loaded.
  virtual void Initialize() = 0;
  // Phase 2, after the saved run was loaded, or straight after phase 1 when there is none.
  virtual void RefreshAfterDataLoad() = 0;
};

}  // namespace game
