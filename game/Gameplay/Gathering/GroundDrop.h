#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/tasks/Task.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/PickupController.h"
#include "game/Stats/ResourceDrop.h"
#include "game/Utility/GameObjectPool.h"
#include "game/Utility/IPoolable.h"

namespace game {

class ISoundManager;

// The loot a dying character leaves: it hops out of the body onto the ground, shows its resource and
// amount, and once the player's pickup touches it homes on the pickup and credits the run wallet. Pooled.
class GroundDrop final : public engine::Component, public IGroundDrop, public IPoolable {
 public:
  static constexpr float kHopHeight = 2.0f;
  static constexpr int kReturnDelayMs = 100;

  // Editor fields.
  engine::Ref<engine::TextLabel> dropText;
  engine::Ref<engine::ParticleSystem> onPickedUpVfx;
  engine::Ref<engine::BoxCollider> collider;
  float flyOutDuration = 0.5f;
  engine::AnimationCurve flyOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float flySpeed = 8.0f;
  float maxHeight = 10.0f;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float collectDistance = 0.5f;
  float collectableDelay = 0.75f;
  engine::AssetRef<engine::AudioClip> collectSound;

  void Inject(engine::Resolver& resolver) override;
  void SetSoundManager(ISoundManager* manager) { soundManager = manager; }

  // A fresh life: the data and its label "{value} - {amount}", resting where it stands, not flying, not
  // picked up; a hop left from an earlier life is cancelled.
  void Initialize(const ResourceDrop& resourceDrop) override;
  // Hops to `target` (raised by the collider's full height when asked) over flyOutDuration.
  void FlyOutToTarget(const engine::Vector3& target, bool offsetBasedOnCollider) override;
  bool CanPickUp() const override { return !isFlying && !IsPickedUp(); }
  // Homes on the controller once the drop is collectableDelay old; the caller does not wait.
  void TriggerPickup(PickupController& controller) override;
  const ResourceDrop& DropData() const override { return dropData; }

  void SetPool(std::shared_ptr<GameObjectPool> newPool) override;
  // Back into the remembered pool, once per get; nothing without a pool.
  void ReturnToPool() override;

  bool IsPickedUp() const { return life && life->isPickedUp; }
  bool IsFlying() const { return isFlying; }
  bool IsHopping() const { return flyOutCTS.has_value(); }
  const engine::Vector3& StartPosition() const { return startPosition; }
  const engine::Vector3& TargetPosition() const { return targetPosition; }

  template <class V>
  void Reflect(V& v) {
    v("dropText", dropText);
    v("onPickedUpVfx", onPickedUpVfx);
    v("collider", collider);
    v("flyOutDuration", flyOutDuration);
    v("flyOutCurve", flyOutCurve);
    v("flySpeed", flySpeed);
    v("maxHeight", maxHeight);
    v("speedCurve", speedCurve);
    v("collectDistance", collectDistance);
    v("collectableDelay", collectableDelay);
    v("collectSound", collectSound);
  }

 private:
  // One life between Initialize calls; its tasks hold it, so they can tell when the drop was taken again
  // and still know, after the drop is gone, whether it was collected.
  struct Life {
    bool isPickedUp = false;
  };

  engine::Task<void> FlyOut(engine::CancellationToken token, unsigned hopId);
  engine::Task<void> Home(engine::Ref<PickupController> controller, std::shared_ptr<Life> flight);
  void CancelHop();

  ISoundManager* soundManager = nullptr;
  ResourceDrop dropData;
  engine::Vector3 startPosition{0.0f, 0.0f, 0.0f};
  engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
  std::optional<engine::CancellationTokenSource> flyOutCTS;
  unsigned hop = 0;
  std::shared_ptr<Life> life = std::make_shared<Life>();
  bool isFlying = false;
  double spawnTime = 0.0;
  std::shared_ptr<GameObjectPool> pool;
  bool released = false;
};

}  // namespace game
