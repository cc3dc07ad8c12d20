#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ReflectedProperty.h"

namespace engine {

class GameObject;

// Fades, locks or lets pointer events through a whole subtree. Groups multiply down the hierarchy until one
// that ignores its parents.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void SetAlpha(float value);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // What the active, enabled groups on the object and above it allow.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
  static float EffectiveAlpha(const GameObject& object);

  template <class V>
  void Reflect(V& v) {
    ReflectedProperty<float> a([this] { return alpha_; }, [this](const float& f) { SetAlpha(f); });
    v("alpha", a);
    v("interactable", interactable_);
    v("blocksRaycasts", blocksRaycasts_);
    v("ignoreParentGroups", ignoreParentGroups_);
    v.Method("SetAlpha", &CanvasGroup::SetAlpha);
    v.Method("SetInteractable", &CanvasGroup::SetInteractable);
    v.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
  }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
