/*
 * Combines the canvas groups on an object and its ancestors into one alpha, one interaction flag
 * and one raycast flag. The static queries share ForEachGroup, which climbs towards the root, and
 * differ only in what their visitor collects and when it stops.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Visits the groups that apply to an object, nearest first, until one ignores its parents or the visitor
// answers false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
    for (CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      if (!visit(*group)) return;
      if (group->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

// NaN becomes 0 before clamping, so alpha_ stays within [0, 1].
void CanvasGroup::SetAlpha(float value) { alpha_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    allowed = group.interactable();
    // The first group that refuses settles the answer; with no groups it stays true.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    allowed = group.blocksRaycasts();
    return allowed;
  });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Alphas of 0.5 on the object and 0.5 on its parent give 0.25.
    alpha *= group.alpha();
    return true;
  });
  return alpha;
}

}  // namespace engine
