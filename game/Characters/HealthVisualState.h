#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One look of a structure or unit for a band of its health percentage.
struct HealthVisualState {
  engine::Ref<engine::GameObject> visualObject;
  // Percent.
  float healthPercentageThreshold = 100.0f;
  // For the content's author only.
  std::string stateName;

  float Threshold() const { return healthPercentageThreshold; }
  const std::string& Name() const { return stateName; }
  // Shows or hides the object when there is one.
  void SetActive(bool active) const {
    if (visualObject) visualObject->SetActive(active);
  }

  template <class V>
  void Reflect(V& v) {
    v("visualObject", visualObject);
    v("healthPercentageThreshold", healthPercentageThreshold);
    v("stateName", stateName);
  }
};

}  // namespace game
