#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Characters/IHealthBar.h"

namespace game {

// The world bar of a character's or structure's health: a main bar that follows the health at once, an
// optional trailing bar that slides down after damage, an optional colour by health ratio and an optional
// "current/maximum" text. The health component drives it; a maximum of 0 shows an empty bar.
class HealthBar : public engine::Component, public IHealthBar {
 public:
  // Editor fields.
  engine::Ref<engine::GameObject> visuals;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fillImage;
  // None leaves the fill's colour alone.
  std::optional<engine::Gradient> colorGradient;
  // When false the bar is hidden at full health.
  bool displayWhenFull = false;
  bool useDelayedBar = true;
  engine::Ref<engine::Slider> delayedSlider;
  float delayedBarDuration = 2.0f;
  engine::AnimationCurve delayedBarCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  bool showText = false;
  engine::Ref<engine::Text> text;

  void Initialize(float maxHealth) override;
  // When the maximum changes.
  void Initialize(float maxHealth, float currentHealth) override;
  // Both bars at `health` at once; a running slide stops.
  void SetHealth(float health);
  // The trailing bar slides from where it is to the new health.
  void TakeDamage(float damageAmount) override;
  // The trailing bar jumps to the new health; a running slide stops.
  void Heal(float healAmount) override;
  void Show() override;
  void Hide() override;

  float MaxHealth() const { return maxHealth; }
  float CurrentHealth() const { return currentHealth; }
  float DelayedHealth() const { return delayedHealth; }
  bool IsSliding() const { return delayedHealthCoroutine.IsRunning(); }

  template <class V>
  void Reflect(V& v) {
    v("visuals", visuals);
    v("slider", slider);
    v("fillImage", fillImage);
    v("colorGradient", colorGradient);
    v("displayWhenFull", displayWhenFull);
    v("useDelayedBar", useDelayedBar);
    v("delayedSlider", delayedSlider);
    v("delayedBarDuration", delayedBarDuration);
    v("delayedBarCurve", delayedBarCurve);
    v("showText", showText);
    v("text", text);
    v("maxHealth", maxHealth);
  }

 private:
  // Health as a share of the maximum; 0 when there is no maximum.
  float Ratio(float health) const;
  bool HasDelayedBar() const { return useDelayedBar && static_cast<bool>(delayedSlider); }
  void UpdateMainBar();
  void UpdateDelayedBar();
  void UpdateText();
  void StopSlide();
  engine::Routine Slide(float start, float target);

  float maxHealth = 100.0f;
  float currentHealth = 0.0f;
  float delayedHealth = 0.0f;
  engine::RoutineHandle delayedHealthCoroutine;
};

}  // namespace game
