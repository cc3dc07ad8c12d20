#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/TowerTopVisual.h"
#include "game/Characters/TowerVisualConfig.h"
#include "game/Characters/VisualControllerBase.h"

namespace engine {
class Resolver;
}

namespace game {

// A tower built from a bottom part and a top mounted on it, chosen per level; every rebuild plays a short
// scale-up, and an upgraded top keeps the old one's aim.
class TowerVisualController : public VisualControllerBase {
 public:
  engine::AssetRef<TowerVisualConfig> visualConfig;
  engine::Ref<engine::Transform> visualParent;
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float scaleDuration = 0.25f;
  engine::Vector3 finalScale{1.0f, 1.0f, 1.0f};

  void Inject(engine::Resolver& resolver) override;
  void SetLevel(int level, bool forceRefresh) override;
  void Initialize() override { isInitialized = true; }
  // Only while the tower is active in the hierarchy.
  void TriggerScaleUp();
  void StopScaling();
  void UpdateVisualStates(bool forceRefresh);
  void InitializeBottomVisuals();
  void InitializeTopVisuals();

  int CurrentLevel() const { return currentLevel; }
  int CurrentVisualsLevel() const { return currentVisualsLevel; }
  TowerTopVisual* InstantiatedTopVisual() const { return instantiatedTopVisual.Get(); }
  TowerBottomVisual* InstantiatedBottomVisual() const { return instantiatedBottomVisual.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("visualConfig", visualConfig);
    v("visualParent", visualParent);
    v("currentLevel", currentLevel);
    v("scaleCurve", scaleCurve);
    v("scaleDuration", scaleDuration);
    v("finalScale", finalScale);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ScaleUp();

  int currentLevel = 0;
  int currentVisualsLevel = -1;
  bool isInitialized = false;
  engine::RoutineHandle scaleUpCoroutine;
  engine::Ref<TowerTopVisual> instantiatedTopVisual;
  engine::Ref<TowerBottomVisual> instantiatedBottomVisual;
  std::weak_ptr<engine::Resolver> objectResolver;
};

}  // namespace game
