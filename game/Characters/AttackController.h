#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Characters/Attack.h"
#include "game/Characters/AttackInstance.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/IController.h"

namespace engine {
class GameObject;
class Resolver;
class Transform;
}  // namespace engine

namespace game {

class BaseHealthController;
class CharacterAnimationController;
class CharacterSoundController;
class IEntityRegistry;
class VisualControllerBase;

// The attacks of a character, tower or unit. Every frame it rebuilds its candidate target points, nearest
// last, picks the main target, counts down each attack's cooldown and fires each attack at the nearest
// candidate it accepts; it also deals contact damage to other kinds of character touching it. This base
// attacks only targets pushed on its override stack.
class AttackController : public engine::Component, public IController {
 public:
  std::vector<engine::AssetRef<Attack>> attacks;
  engine::Ref<engine::Transform> attackSource;
  bool enableLogging = false;
  engine::Ref<VisualControllerBase> entityVisualController;
  engine::Ref<CharacterAnimationController> characterAnimationController;

  // The main target's object, or null when it is cleared.
  engine::Event<engine::GameObject*> onClosestTargetInRangeUpdated;

  void Inject(engine::Resolver& resolver) override;
  void Construct(IEntityRegistry* registry, engine::Resolver* resolver);

  const std::shared_ptr<CharacterStats>& Stats() const override { return stats; }
  // A fresh start: attack instances with no cooldown, attacking allowed, no forced target, no contacts.
  void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) override;
  virtual void AllowAttacking(bool allow);
  bool IsAttackingAllowed() const { return allowAttacking; }
  bool IsInitialized() const { return isInitialized; }
  // The nearest candidate the first accepting attack can hit; an out-of-range nearest one ends the search.
  bool TryGetTargetToAttack(AttackTargetInfo& info, bool ignoreAttackRange, bool requireLineOfSight) const;
  // This frame's candidates, nearest last. An attacker that kept only those within its attacks' reach (which
  // is all its own choices read) completes the list when asked, measuring from where it chose.
  const std::vector<AttackTargetInfo>& GetCachedAttackTargetInfo() const;
  EntityController* GetOwner() const { return owner.Get(); }
  EntityController* CurrentMainTarget() const { return currentMainTarget.Get(); }
  const std::vector<AttackInstance>& AttackInstances() const { return attackInstances; }
  void AddPriorityTargetOverrideToStack(EntityController* entityController);
  // The forced target; one that is no longer targettable is answered once more and popped.
  bool TryGetTargetOverride(EntityController*& controller);
  // Whether an animation-timed hit is waiting to land.
  bool HasPendingDelayedHit() const;
  // One candidate per attack point of the entity, measured from this component's own position.
  std::vector<AttackTargetInfo> GetAttackTargetInfo(EntityController* controller) const;
  // Blocked by an "Environment" collider between the two points.
  bool HasLineOfSight(const engine::Vector3& source, const engine::Vector3& target) const;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  template <class V>
  void Reflect(V& v) {
    v("attacks", attacks);
    v("attackSource", attackSource);
    v("enableLogging", enableLogging);
    v("entityVisualController", entityVisualController);
    v("characterAnimationController", characterAnimationController);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual bool CanAttack() { return true; }
  virtual void StopAttacking() {}
  virtual void StartAttacking() {}
  // Gathers this frame's candidates, each entity's points through AddAttackTargetInfo, in candidate order.
  virtual void GetAttackTargetsInfo();
  // Gathers, in candidate order, only the candidates no farther than `reach` (every attack's range is within
  // it): the ones the frame's choices can read. False, with nothing gathered, when the class cannot tell
  // which those are; the whole list is gathered then.
  virtual bool GetAttackTargetsInfoWithin(float reach);
  // Adds one candidate per attack point of the entity (none for no entity), measured from this component's
  // own position; line of sight is tested only once something looks at the entry.
  void AddAttackTargetInfo(EntityController* controller);
  // The same for one point already measured.
  void AddAttackTargetInfo(const engine::Ref<EntityController>& controller, const engine::Ref<engine::Transform>& point,
                           const engine::Vector3& at, float distance);
  const engine::Vector3& CachedOrigin() const { return cachedOrigin; }

  void SetMainTarget(EntityController* target);
  engine::Transform& GetSource();
  IEntityRegistry* entityManager = nullptr;
  std::vector<engine::Ref<EntityController>> targetOverrideStack;

 private:
  void CacheEnemyInfo();
  // Sorts what was gathered into cachedTargetInfo, nearest last.
  void SortGathered();
  // The whole candidate list in place of the near part (measured now); what the public questions read.
  void CompleteTargetInfo();
  // The farthest any attack reaches.
  float AttackReach() const;
  enum class Choice { Found, None, NeedsWholeList };
  // TryGetTargetToAttack over cachedTargetInfo; on a near part only, NeedsWholeList when the rest could change
  // the answer.
  Choice ChooseTarget(AttackTargetInfo& info, bool ignoreAttackRange, bool requireLineOfSight) const;
  // Casts the sight ray of entry `index` of cachedTargetInfo unless this frame already did.
  void ResolveLineOfSight(std::size_t index) const;
  bool IsLineClear(const engine::Vector3& source, const engine::Vector3& target, std::uint32_t mask) const;
  void UpdateMainTarget();
  void UpdateHandleAttacks();
  void HandleCollisionDamage(EntityController& other);
  void Die();
  void CancelDelayedHit();
  engine::Task<void> TriggerAttackAfterDelayAsync(float delay, std::size_t instance,
                                                  engine::Ref<engine::Transform> source, AttackTargetInfo targetInfo,
                                                  engine::CancellationToken token);
  static EntityController* EntityOf(const engine::Collision& collision);

  std::vector<AttackInstance> attackInstances;
  std::shared_ptr<CharacterStats> stats;
  engine::Ref<EntityController> owner;
  // Sight is filled in lazily, also by const readers, so these three are mutable. Each entry's point is kept
  // where it stood when the list was built, and rays start where this component stood then.
  mutable std::vector<AttackTargetInfo> cachedTargetInfo;
  mutable std::vector<std::uint8_t> lineOfSightKnown;
  std::vector<engine::Vector3> cachedTargetPoints;
  // cachedTargetInfo holds only the candidates within the attacks' reach.
  bool cachedTargetInfoIsNear = false;
  engine::Vector3 cachedOrigin{0.0f};
  std::uint32_t environmentMask = 0;
  // Reused every frame: the candidates in gathering order, where their points stand, and the sort keys.
  std::vector<AttackTargetInfo> gatheredTargetInfo;
  std::vector<engine::Vector3> gatheredTargetPoints;
  std::vector<std::uint64_t> targetOrder;
  std::vector<std::uint64_t> sortScratch;
  // The last entity AddAttackTargetInfo measured and its points, so an attacker that looks at the same target
  // every frame does not look up their handles again.
  engine::Ref<EntityController> lastTarget;
  std::vector<engine::Transform*> lastTargetPoints;
  std::vector<engine::Ref<engine::Transform>> lastTargetPointRefs;
  std::vector<engine::Ref<EntityController>> currentCollisions;
  engine::Ref<EntityController> currentMainTarget;
  engine::Ref<BaseHealthController> baseHealthController;
  engine::Ref<CharacterSoundController> characterSoundController;
  bool isInitialized = false;
  bool allowAttacking = true;
  bool subscribedToDeath = false;
  std::optional<engine::CancellationTokenSource> delayedAttackCancellationTokenSource;
  std::weak_ptr<engine::Resolver> objectResolver;
};

}  // namespace game
