#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Task.h"

namespace game {

class BaseHealthController;

// A short coloured flash over a character's materials each time it takes damage. The renderer's materials
// are copied when the component wakes, so the flash shows on this character alone.
class HitEffectsController : public engine::Component {
 public:
  static constexpr int OverlayColorProperty = engine::Material::PropertyToID(engine::Material::kOverlayColorProperty);
  static constexpr int OverlayAmountProperty = engine::Material::PropertyToID(engine::Material::kOverlayAmountProperty);

  // Editor fields.
  engine::Ref<engine::Renderer> unitRenderer;
  engine::Ref<BaseHealthController> healthController;
  engine::Color flashColor{1.0f, 0.0f, 0.0f, 1.0f};
  float flashDuration = 0.3f;
  engine::AnimationCurve flashCurve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);

  bool hasMaterialsInstanced = false;
  std::vector<engine::Ref<engine::Material>> materialCopies;

  // Starts a flash of its own; overlapping flashes write the same properties.
  void TriggerHitEffect();

  template <class V>
  void Reflect(V& v) {
    v("unitRenderer", unitRenderer);
    v("healthController", healthController);
    v("flashColor", flashColor);
    v("flashDuration", flashDuration);
    v("flashCurve", flashCurve);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<void> Flash();
  void SetAmount(float amount);

  // The health controller the handler is on, so it comes off the same one.
  engine::Ref<BaseHealthController> subscribedTo;
};

}  // namespace game
