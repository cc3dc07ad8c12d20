/*
 * Drives a main bar that jumps to the current health and a trailing bar that catches up after
 * damage. Damage starts the Slide routine, while healing and direct setting stop it and move both
 * bars at once. StopSlide runs before each new slide, so two slides never write the trailing value
 * against each other.
 */
#include "game/UI/HealthBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/RoutineWait.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

void HealthBar::Initialize(float newMaxHealth) {
  maxHealth = newMaxHealth;
  delayedHealth = newMaxHealth;
  SetHealth(newMaxHealth);
}

void HealthBar::Initialize(float newMaxHealth, float health) {
  maxHealth = newMaxHealth;
  delayedHealth = health;
  SetHealth(health);
}

void HealthBar::SetHealth(float health) {
  currentHealth = health;
  delayedHealth = health;
  UpdateMainBar();
  UpdateDelayedBar();
  StopSlide();
}

// With a maximum of 100 and both bars at 80, a hit of 30 puts the main bar at 0.5 and slides the
// trailing bar from 0.8 to 0.5. A second hit during the slide starts a new one from the trailing
// value reached so far.
void HealthBar::TakeDamage(float damageAmount) {
  currentHealth = std::max(currentHealth - damageAmount, 0.0f);
  UpdateMainBar();
  if (!HasDelayedBar()) return;
  StopSlide();
  if (gameObject().activeInHierarchy()) {
    delayedHealthCoroutine = StartRoutine(Slide(delayedHealth, currentHealth));
  } else {
    // Nothing runs on an inactive bar: it shows the end of the slide.
    delayedHealth = currentHealth;
    UpdateDelayedBar();
  }
}

void HealthBar::Heal(float healAmount) {
  currentHealth = std::min(currentHealth + healAmount, maxHealth);
  UpdateMainBar();
  if (!HasDelayedBar()) return;
  // A slide left running would pull the trailing bar back below the healed health.
  StopSlide();
  delayedHealth = currentHealth;
  UpdateDelayedBar();
}

void HealthBar::Show() {
  if (visuals) visuals->SetActive(true);
}

void HealthBar::Hide() {
  if (visuals) visuals->SetActive(false);
}

float HealthBar::Ratio(float health) const { return maxHealth > 0.0f ? health / maxHealth : 0.0f; }

void HealthBar::UpdateMainBar() {
  const float ratio = Ratio(currentHealth);
  // With displayWhenFull off, each health update decides the visibility anew and so overrides an
  // earlier Show or Hide.
  if (!displayWhenFull && visuals) visuals->SetActive(ratio < 1.0f);
  if (slider) slider->SetValue(ratio);
  if (colorGradient && fillImage) fillImage->SetColor(colorGradient->Evaluate(ratio));
  UpdateText();
}

void HealthBar::UpdateDelayedBar() {
  if (HasDelayedBar()) delayedSlider->SetValue(Ratio(delayedHealth));
}

void HealthBar::UpdateText() {
  if (!showText || !text) return;
  // The current health as a whole number, the maximum in its shortest form (100, 99.5).
  text->SetText(fmt::format("{}/{}", static_cast<long long>(currentHealth), maxHealth));
}

void HealthBar::StopSlide() {
  StopRoutine(delayedHealthCoroutine);
  delayedHealthCoroutine = {};
}

engine::Routine HealthBar::Slide(float start, float target) {
  delayedHealth = start;
  float elapsed = 0.0f;
  const float length = delayedBarDuration;
  if (!engine::Mathf::Approximately(start, target)) {
    while (elapsed < length) {
      elapsed += world().time().deltaTime;
      const float t = engine::Mathf::Clamp01(elapsed / length);
      // The clamp keeps a curve that overshoots from carrying the trailing bar past either end of
      // the slide.
      delayedHealth = start + (target - start) * engine::Mathf::Clamp01(delayedBarCurve.Evaluate(t));
      UpdateDelayedBar();
      co_await engine::WaitForNextFrame();
    }
  }
  // Also reached without a single frame's wait when the duration is zero or start and target are
  // nearly equal.
  delayedHealth = target;
  UpdateDelayedBar();
  delayedHealthCoroutine = {};
}

}  // namespace game
