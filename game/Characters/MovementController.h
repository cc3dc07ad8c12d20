#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/Characters/IController.h"
#include "game/Characters/IMovement.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AttackController;
class BaseHealthController;
class CharacterAnimationController;
class CharacterSoundController;
class VisualControllerBase;

// Movement and facing of a character. This base only turns the character towards its attack controller's
// main target; subclasses add walking.
class MovementController : public engine::Component, public IMovement, public IController {
 public:
  bool rotateTowardsTarget = true;
  engine::Ref<VisualControllerBase> entityVisualController;
  engine::Ref<AttackController> attackController;
  float speed = 5.0f;
  float rotationSpeed = 5.0f;

  const std::shared_ptr<CharacterStats>& Stats() const override { return stats; }
  // Speed and turn rate come from the base stats asset, not from the stat pipeline.
  void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) override;
  virtual void EnableAllMovementAndRotations(bool enable);
  void DisableAllMovementAndRotations() { EnableAllMovementAndRotations(false); }
  // The attack controller's main target, or null.
  virtual void OnTargetUpdated(engine::GameObject* target);

  bool IsMoving() const { return isMoving; }
  // A change starts or stops the walking sounds.
  void SetIsMoving(bool value);
  bool AllowMovement() const { return allowMovement; }
  bool AllowRotation() const { return allowRotation; }
  bool IsInitialized() const { return isInitialized; }
  engine::GameObject* TargetToLookAt() const { return targetToLookAtOverride.Get(); }
  // The visual controller's rotation point, else this object's transform.
  engine::Transform& TargetToRotate() const;

  template <class V>
  void Reflect(V& v) {
    v("rotateTowardsTarget", rotateTowardsTarget);
    v("entityVisualController", entityVisualController);
    v("attackController", attackController);
    v("speed", speed);
    v("rotationSpeed", rotationSpeed);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void HandleMovementAndRotation();
  virtual void UpdateAnimations();
  virtual void Subscribe();
  virtual void UnSubscribe();
  // The look rotation of `direction` with its vertical part removed; false when that leaves nothing.
  static bool FlatLookRotation(const engine::Vector3& direction, engine::Quaternion& rotation);

  engine::Ref<engine::GameObject> targetToLookAtOverride;
  engine::Vector3 rotationTarget{0.0f, 0.0f, 0.0f};
  bool allowMovement = true;
  bool allowRotation = true;
  std::shared_ptr<CharacterStats> stats;
  engine::Ref<BaseHealthController> baseHealthController;
  engine::Ref<CharacterAnimationController> characterAnimationController;
  engine::Ref<CharacterSoundController> characterSoundController;

 private:
  bool isMoving = false;
  bool isInitialized = false;
  bool isSubscribed = false;
};

}  // namespace game
