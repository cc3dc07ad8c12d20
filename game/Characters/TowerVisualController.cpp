/*
 * Builds a tower's look for its current level and animates its scale after each rebuild. Start and
 * SetLevel both lead to UpdateVisualStates, which does nothing if that level is already shown and
 * no refresh is forced. Otherwise it replaces the bottom, then the top, since the top is mounted
 * on the new bottom. The parts are instantiated through the resolver remembered by Inject, so
 * injection has to come before the first build.
 */
#include "game/Characters/TowerVisualController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"

namespace game {

namespace {

// Mounts a fresh part under `parent`, keeping the template's local pose.
template <class T>
T* Mount(engine::Resolver& resolver, const engine::TemplateRef<T>& part, engine::Transform* parent) {
  if (!part) return nullptr;
  engine::GameObject& object = resolver.Instantiate(*part, parent);
  return object.GetComponent<T>();
}

}  // namespace

void TowerVisualController::Inject(engine::Resolver& resolver) {
  if (resolver.isChecking()) return;
  // Held weakly, so the tower does not keep its scope alive; each build must lock it and check
  // that it is not disposed.
  objectResolver = resolver.weak_from_this();
}

void TowerVisualController::Start() {
  if (!isInitialized) Initialize();
  // The shown level starts at -1, so level 0 also gets its first build here. If SetLevel has
  // already built the level, this does nothing.
  UpdateVisualStates(false);
}

void TowerVisualController::SetLevel(int level, bool forceRefresh) {
  currentLevel = level;
  UpdateVisualStates(forceRefresh);
}

void TowerVisualController::UpdateVisualStates(bool forceRefresh) {
  if (currentVisualsLevel == currentLevel && !forceRefresh) return;
  if (!visualConfig) {
    engine::Log::Error("TowerVisualController on " + gameObject().name() + " has no visualConfig");
    return;
  }
  InitializeBottomVisuals();
  InitializeTopVisuals();
  currentVisualsLevel = currentLevel;
  TriggerScaleUp();
}

void TowerVisualController::InitializeBottomVisuals() {
  std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  if (!resolver || resolver->isDisposed()) {
    engine::Log::Error("TowerVisualController on " + gameObject().name() + " has no scope to build its parts");
    return;
  }
  if (instantiatedBottomVisual) world().Destroy(&instantiatedBottomVisual->gameObject());
  instantiatedBottomVisual = Mount(*resolver, visualConfig->GetBottomVisualForLevel(currentLevel),
                                   visualParent ? visualParent.Get() : &transform());
}

void TowerVisualController::InitializeTopVisuals() {
  std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  if (!resolver || resolver->isDisposed()) return;
  engine::Quaternion aim = engine::Quat::identity();
  bool hadTop = false;
  if (instantiatedTopVisual) {
    // The world rotation is saved before the old top goes and set again after mounting, so an
    // upgrade does not turn the tower away from its aim. A first top keeps its template's pose.
    aim = instantiatedTopVisual->transform().rotation();
    hadTop = true;
    world().Destroy(&instantiatedTopVisual->gameObject());
  }
  // Falls back from the bottom's anchor to the bottom itself, and without a bottom to this object.
  engine::Transform* mount = instantiatedBottomVisual && instantiatedBottomVisual->TopVisualParent() != nullptr
                                 ? instantiatedBottomVisual->TopVisualParent()
                                 : (instantiatedBottomVisual ? &instantiatedBottomVisual->transform() : &transform());
  instantiatedTopVisual = Mount(*resolver, visualConfig->GetTopVisualForLevel(currentLevel), mount);
  if (!instantiatedTopVisual) return;
  if (hadTop) instantiatedTopVisual->transform().SetRotation(aim);
  // These three belonged to the replaced top, so they must be set again after each rebuild.
  SetCurrentAttackSource(instantiatedTopVisual->AttackSource());
  SetCurrentRotationPoint(instantiatedTopVisual->RotationPoint());
  SetCurrentAnimator(instantiatedTopVisual->Animator());
}

void TowerVisualController::TriggerScaleUp() {
  if (!gameObject().activeInHierarchy()) return;
  // Two running routines would both write the local scale, so the earlier one ends first.
  StopScaling();
  scaleUpCoroutine = StartRoutine(ScaleUp());
}

void TowerVisualController::StopScaling() {
  if (scaleUpCoroutine.IsRunning()) StopRoutine(scaleUpCoroutine);
  scaleUpCoroutine = {};
}

engine::Routine TowerVisualController::ScaleUp() {
  transform().SetLocalScale(engine::Vector3(0.0f));
  float elapsed = 0.0f;
  while (elapsed < scaleDuration) {
    // The curve is read by the share of time passed: 0.125 of 0.25 seconds reads it at 0.5.
    transform().SetLocalScale(finalScale * scaleCurve.Evaluate(elapsed / scaleDuration));
    elapsed += world().time().deltaTime;
    co_await engine::WaitForNextFrame();
  }
  // The loop ends without reading the curve at 1, so the exact final scale is set here. A duration
  // of 0 skips the loop, and its division, and lands here directly.
  transform().SetLocalScale(finalScale);
}

void TowerVisualController::OnDestroy() { StopScaling(); }

}  // namespace game
