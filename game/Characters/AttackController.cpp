/*
 * Gathers possible target points each frame, sorts them farthest first and walks them from the
 * back, so the nearest is tried first. The same list feeds the choice of the main target and then
 * every attack's trigger. Sight rays are cast on demand and remembered until the list is rebuilt.
 * Contact damage runs beside this, from collision events and again in each update while the
 * contact lasts. Initialize has to run before any of it works, and Die switches it off until the
 * next Initialize.
 */
#include "game/Characters/AttackController.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DebugDraw.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/Debuff.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IDebuffable.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/VisualControllerBase.h"

namespace game {

namespace {

// Missing entities and missing stats both read as None, so two entities without stats compare as
// the same kind.
CharacterType TypeOf(const EntityController* entity) {
  return entity != nullptr && entity->GetBaseCharacterStats() ? entity->GetBaseCharacterStats()->CharacterType()
                                                              : CharacterType::None;
}

// The order a stable sort by distance, farthest first, gives: `order` receives the indices of `entries` (in
// its low 32 bits). Distances are lengths, so their bit patterns sort as the numbers do; one that is not (a
// NaN, a sign bit) takes the comparison sort, which then gives exactly what it always gave.
void SortFarthestFirst(const std::vector<AttackTargetInfo>& entries, std::vector<std::uint64_t>& order,
                       std::vector<std::uint64_t>& scratch) {
  const std::size_t count = entries.size();
  order.resize(count);
  bool plain = true;
  for (std::size_t i = 0; i < count; ++i) {
    const float distance = entries[i].distance;
    // For example, 2.0 is 0x40000000 and inverts to 0xBFFFFFFF, while 1.0 is 0x3F800000 and
    // inverts to 0xC07FFFFF; the smaller key, 2.0, comes first.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(distance);
    plain = plain && !std::isnan(distance) && (bits >> 31) == 0;
    // Inverted, so that ascending keys are descending distances; the index breaks ties in gathering order.
    order[i] = (static_cast<std::uint64_t>(~bits) << 32) | i;
  }
  if (!plain || count < 64) {
    std::stable_sort(order.begin(), order.end(), [&](std::uint64_t a, std::uint64_t b) {
      // The cast keeps the low 32 bits of the key, which are the entry's index.
      return entries[static_cast<std::uint32_t>(a)].distance > entries[static_cast<std::uint32_t>(b)].distance;
    });
    return;
  }
  // Least significant digit first over the key's 32 bits, 11 bits a pass; each pass is stable.
  scratch.resize(count);
  constexpr int kBits = 11;
  constexpr std::uint32_t kBuckets = 1u << kBits;
  std::array<std::uint32_t, kBuckets> counts;
  // Three passes, at shifts 32, 43 and 54, cover the 32 key bits; the last one sees the 10 that
  // remain. The index bits are not sorted on, since stability already keeps ties in order.
  for (int shift = 32; shift < 64; shift += kBits) {
    counts.fill(0);
    for (const std::uint64_t key : order) ++counts[(key >> shift) & (kBuckets - 1)];
    std::uint32_t sum = 0;
    // Turns the counts into start positions: counts of 3, 0, 2 become 0, 3, 3.
    for (std::uint32_t& c : counts) sum += std::exchange(c, sum);
    for (const std::uint64_t key : order) scratch[counts[(key >> shift) & (kBuckets - 1)]++] = key;
    // Each pass reads what the previous one wrote, and after the last swap the result is in
    // `order`.
    order.swap(scratch);
  }
}

}  // namespace

void AttackController::Inject(engine::Resolver& resolver) {
  IEntityRegistry* registry = resolver.TryResolve<IEntityRegistry>();
  // A checking resolver still gets the lookup above, but nothing of it is stored.
  if (resolver.isChecking()) return;
  Construct(registry, &resolver);
}

// The resolver is held weakly, so this component does not keep its scope alive. Initialize later
// passes it on to the attacks.
void AttackController::Construct(IEntityRegistry* registry, engine::Resolver* resolver) {
  entityManager = registry;
  objectResolver = resolver != nullptr ? resolver->weak_from_this() : std::weak_ptr<engine::Resolver>();
}

void AttackController::Start() {
  baseHealthController = GetComponent<BaseHealthController>();
  if (auto* animation = GetComponentInChildren<CharacterAnimationController>(true))
    characterAnimationController = animation;
  characterSoundController = GetComponentInChildren<CharacterSoundController>(true);
  // The flag keeps the death handler from being added twice and tells OnDestroy whether there is
  // one to remove.
  if (baseHealthController && !subscribedToDeath) {
    baseHealthController->OnDeath().Add(this, &AttackController::Die);
    subscribedToDeath = true;
  }
}

// Starts a life as an attacker and can be called again for a later one: attack instances are
// rebuilt, and target overrides and contacts are dropped. Construct should have run first, as the
// attacks get their services here.
void AttackController::Initialize(std::shared_ptr<CharacterStats> newStats, EntityController* newOwner) {
  stats = std::move(newStats);
  owner = newOwner;
  attackInstances.clear();
  std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  // A disposed resolver is treated like a missing one, which leaves the shared attacks with
  // whatever services they already had.
  if (resolver && resolver->isDisposed()) resolver.reset();
  for (const engine::AssetRef<Attack>& attack : attacks) {
    // Empty slots are skipped, so an index into attackInstances need not match one into attacks.
    if (!attack) continue;
    if (resolver) attack->ResolveServices(*resolver);
    attackInstances.emplace_back(attack.Get(), newOwner);
  }
  AllowAttacking(true);
  targetOverrideStack.clear();
  // A contact from an earlier life is not a contact now.
  currentCollisions.clear();
  isInitialized = true;
}

void AttackController::Update() {
  if (!isInitialized) return;
  if (!currentCollisions.empty()) {
    // Iterates over a copy, because the damage dealt may lead to Die or a collision event, and
    // both change currentCollisions.
    const std::vector<engine::Ref<EntityController>> touching = currentCollisions;
    for (const engine::Ref<EntityController>& other : touching) {
      if (other) HandleCollisionDamage(*other);
    }
    std::erase_if(currentCollisions, [](const engine::Ref<EntityController>& c) { return !c; });
  }
  // Contact damage above does not depend on this flag. If it led to Die, the flag is now false and
  // the frame ends here.
  if (!allowAttacking) return;
  // This order matters: both later steps read the list built here, and the main target is settled
  // before any attack fires.
  CacheEnemyInfo();
  UpdateMainTarget();
  UpdateHandleAttacks();
}

// Fixes the origin and the environment mask for the frame, so a sight ray cast later from the
// cache starts where the distances were measured.
void AttackController::CacheEnemyInfo() {
  environmentMask = world().Subsystem<engine::WorldSettings>().GetMask(EntityController::kEnvironmentLayer);
  cachedOrigin = transform().position();
  gatheredTargetInfo.clear();
  gatheredTargetPoints.clear();
  // With logging every sight line is drawn as the list is built, so it is built whole.
  cachedTargetInfoIsNear = !enableLogging && GetAttackTargetsInfoWithin(AttackReach());
  // False from the near gathering means it did not supply the list, so the whole one is built
  // instead.
  if (!cachedTargetInfoIsNear) GetAttackTargetsInfo();
  SortGathered();
}

// Moves the gathered entries into the cache in sorted order. Entries, points and sight flags are
// parallel arrays, so an index must mean the same target in all three.
void AttackController::SortGathered() {
  const std::size_t count = gatheredTargetInfo.size();
  SortFarthestFirst(gatheredTargetInfo, targetOrder, sortScratch);
  cachedTargetInfo.resize(count);
  cachedTargetPoints.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t i = static_cast<std::uint32_t>(targetOrder[k]);
    cachedTargetInfo[k] = std::move(gatheredTargetInfo[i]);
    cachedTargetPoints[k] = gatheredTargetPoints[i];
  }
  // With logging every sight line is drawn as the list is built, so every entry already has its answer.
  lineOfSightKnown.assign(count, enableLogging ? 1 : 0);
  gatheredTargetInfo.clear();
}

// Replaces a near-only list with the whole one, measured from the same cached origin. Indices and
// references taken from the cache before the call no longer hold, and sight answers start over.
void AttackController::CompleteTargetInfo() {
  if (!cachedTargetInfoIsNear) return;
  cachedTargetInfoIsNear = false;
  gatheredTargetInfo.clear();
  gatheredTargetPoints.clear();
  GetAttackTargetsInfo();
  SortGathered();
}

// Ranges of 2, 5 and 3 give 5. Without attacks, or with only negative ranges, the reach stays 0.
float AttackController::AttackReach() const {
  float reach = 0.0f;
  for (const AttackInstance& instance : attackInstances) {
    const Attack* attack = instance.AttackData();
    // A range that is not a number reaches everything: only the whole list will do then.
    if (attack != nullptr && !(attack->Range() <= reach)) reach = attack->Range();
  }
  return reach;
}

const std::vector<AttackTargetInfo>& AttackController::GetCachedAttackTargetInfo() const {
  // Asked for the whole list, an attacker that kept only the near part completes it (a component is never
  // const itself).
  if (cachedTargetInfoIsNear) const_cast<AttackController*>(this)->CompleteTargetInfo();
  // Callers get every sight answer filled in, which can cost one ray per entry.
  // TryGetTargetToAttack casts just those it needs.
  for (std::size_t i = 0; i < cachedTargetInfo.size(); ++i) ResolveLineOfSight(i);
  return cachedTargetInfo;
}

// The flag limits each entry to one ray per built list, however many attacks ask about it. It is
// const because it only fills in a cached answer.
void AttackController::ResolveLineOfSight(std::size_t index) const {
  if (lineOfSightKnown[index] != 0) return;
  lineOfSightKnown[index] = 1;
  cachedTargetInfo[index].isInLineOfSight = IsLineClear(cachedOrigin, cachedTargetPoints[index], environmentMask);
}

bool AttackController::TryGetTargetToAttack(AttackTargetInfo& info, bool ignoreAttackRange,
                                            bool requireLineOfSight) const {
  auto* self = const_cast<AttackController*>(this);
  // Without a range limit, targets beyond the attacks' reach count too, and a near list would lack
  // them.
  if (ignoreAttackRange) self->CompleteTargetInfo();
  Choice choice = ChooseTarget(info, ignoreAttackRange, requireLineOfSight);
  // One retry is enough: once the list is whole, the near flag is false and ChooseTarget cannot
  // ask again.
  if (choice == Choice::NeedsWholeList) {
    self->CompleteTargetInfo();
    choice = ChooseTarget(info, ignoreAttackRange, requireLineOfSight);
  }
  return choice == Choice::Found;
}

// Attacks are tried in list order, each from the nearest entry outward. The first entry that an
// attack accepts by kind, and by sight if required, settles the answer, whether it is in range or
// not.
AttackController::Choice AttackController::ChooseTarget(AttackTargetInfo& info, bool ignoreAttackRange,
                                                        bool requireLineOfSight) const {
  // Cleared first, so a caller that gets no target does not read an older one.
  info = AttackTargetInfo{};
  if (cachedTargetInfo.empty() || attackInstances.empty()) return Choice::None;
  // Past the last attack's range every way through the rest answers no, so its sight is not needed; a
  // distance that is not a number sorts anywhere and could still be the answer.
  std::size_t last = attackInstances.size();
  for (std::size_t i = 0; i < attackInstances.size(); ++i) {
    if (attackInstances[i].AttackData() != nullptr) last = i;
  }
  const bool ordered = std::none_of(cachedTargetInfo.begin(), cachedTargetInfo.end(),
                                    [](const AttackTargetInfo& e) { return std::isnan(e.distance); });
  // An attack that found nothing in a near part may have something farther, which would answer no.
  bool passedOver = false;
  for (std::size_t i = 0; i < attackInstances.size(); ++i) {
    const Attack* attack = attackInstances[i].AttackData();
    if (attack == nullptr) continue;
    for (std::size_t n = cachedTargetInfo.size(); n-- > 0;) {
      const AttackTargetInfo& entry = cachedTargetInfo[n];
      // Only the last attack may stop here, since an earlier one still has others after it.
      // Entries further on are at least as far away, given the sort order.
      if (!ignoreAttackRange && ordered && i == last && entry.distance > attack->Range()) return Choice::None;
      if (!attack->CanAttack(TypeOf(entry.controller.Get()))) continue;
      if (requireLineOfSight) {
        ResolveLineOfSight(n);
        if (!entry.isInLineOfSight) continue;
      }
      // An accepted target out of range ends the whole search. With a first attack of range 2
      // whose nearest accepted target is at 5, the answer is None even if a second attack reaches
      // 10.
      if (!ignoreAttackRange && entry.distance > attack->Range()) return Choice::None;
      // A candidate from a later attack counts only if the earlier attacks accept nothing farther
      // out, which the near list cannot tell.
      if (passedOver) return Choice::NeedsWholeList;
      // Does nothing if sight was required; otherwise it makes the copied entry carry a real
      // answer instead of the default.
      ResolveLineOfSight(n);
      info = entry;
      return Choice::Found;
    }
    passedOver = passedOver || cachedTargetInfoIsNear;
  }
  return Choice::None;
}

void AttackController::UpdateMainTarget() {
  if (!CanAttack()) return;
  AttackTargetInfo info;
  EntityController* target = TryGetTargetToAttack(info, false, true) ? info.controller.Get() : nullptr;
  // Compared before SetMainTarget stores the new target. A switch from one target straight to
  // another calls StartAttacking again, without a StopAttacking between.
  if (target != currentMainTarget.Get()) {
    if (target == nullptr) {
      StopAttacking();
    } else {
      StartAttacking();
    }
  }
  SetMainTarget(target);
}

// Listeners hear of changes only, and a lost target is reported as null.
void AttackController::SetMainTarget(EntityController* target) {
  if (target == currentMainTarget.Get()) return;
  currentMainTarget = target;
  onClosestTargetInRangeUpdated.Invoke(target != nullptr ? &target->gameObject() : nullptr);
}

void AttackController::UpdateHandleAttacks() {
  const float deltaTime = world().time().deltaTime;
  for (std::size_t i = 0; i < attackInstances.size(); ++i) {
    AttackInstance& instance = attackInstances[i];
    // Cooldowns run down even while attacking is not possible, so waiting time is not lost.
    instance.UpdateCooldown(deltaTime);
    Attack* attack = instance.AttackData();
    if (attack == nullptr || !CanAttack() || instance.IsOnCooldown()) continue;
    bool triggered = false;
    for (std::size_t n = cachedTargetInfo.size(); n-- > 0 && !triggered;) {
      // Sight matters only to an entry of a kind and at a distance the attack accepts; any other cannot be
      // hit, so it goes to the attack without a ray (its sight reads false).
      AttackTargetInfo held;
      const AttackTargetInfo* candidate = &cachedTargetInfo[n];
      if (attack->CanAttack(TypeOf(candidate->controller.Get())) && attack->IsInRange(candidate->distance)) {
        ResolveLineOfSight(n);
        // A copy, so the entry handed to the attack stays intact if the hit causes the cached list
        // to be rebuilt.
        held = cachedTargetInfo[n];
        candidate = &held;
      }
      const AttackTargetInfo& entry = *candidate;
      engine::Transform& source = GetSource();
      if (attack->PlayAnimation()) {
        // Range, kind and sight are judged at the start of the swing. The delayed hit calls
        // Trigger directly and does not judge them again.
        if (!attack->CanTrigger(entry)) continue;
        triggered = true;
        CharacterAnimationController* animation = characterAnimationController.Get();
        const float clip =
            animation != nullptr ? animation->GetAttackDuration() : CharacterAnimationController::kDefaultClipDuration;
        // A cooldown of 0 or less is the fastest swing, not a division by zero.
        const float speed = attack->Cooldown() > 0.0f ? std::clamp(clip / attack->Cooldown(), 1.0f, 100.0f) : 100.0f;
        // Without an animation controller the swing is not shown, but the hit is still scheduled,
        // using the default clip length.
        if (animation != nullptr) {
          animation->SetAttackSpeed(speed);
          animation->TriggerAttack();
        }
        // A newer swing replaces the older one, whose hit no longer lands.
        CancelDelayedHit();
        delayedAttackCancellationTokenSource.emplace();
        // With a clip of 1, a cooldown of 0.5 and a trigger delay of 0.5, the speed is 2 and the
        // hit lands after 0.25. A cooldown of 4 would give a speed of 0.25, which is clamped to 1,
        // so the hit lands after 0.5.
        TriggerAttackAfterDelayAsync(clip / speed * attack->AnimationAttackTriggerDelay(), i, &source, entry,
                                     delayedAttackCancellationTokenSource->Token())
            .Forget();
      } else {
        // Here the damage is dealt inside the call. A refusal moves on to the next farther entry.
        if (!attack->TryTrigger(source, owner.Get(), entry)) continue;
        triggered = true;
        if (characterSoundController)
          characterSoundController->PlaySound(CharacterSoundController::SoundCategory::Attack);
      }
      // The hit may have ended this component's life as an attacker.
      if (i < attackInstances.size()) attackInstances[i].TriggerCooldown();
    }
    // Also reached when there was no entry to try at all, so such an attack waits out its cooldown
    // before it looks again.
    if (!triggered && attack->StartCooldownEvenIfTriggerFailed() && i < attackInstances.size()) {
      attackInstances[i].TriggerCooldown();
    }
  }
}

// Parameters are taken by value because the caller's locals are gone when the wait ends.
engine::Task<void> AttackController::TriggerAttackAfterDelayAsync(float delay, std::size_t instance,
                                                                  engine::Ref<engine::Transform> source,
                                                                  AttackTargetInfo targetInfo,
                                                                  engine::CancellationToken token) {
  // Taken before the wait: Initialize may rebuild attackInstances meanwhile, and the index would
  // then mean something else.
  engine::AssetRef<Attack> attack = attackInstances[instance].AttackData();
  co_await engine::Delay(world(), delay, engine::DelayType::Scaled, token);
  if (!source || !attack) co_return;
  // The hit is centred on where the source is now, not where it was when the swing began, while
  // the target info dates from the swing.
  attack->Trigger(*source, owner.Get(), targetInfo);
  if (characterSoundController) characterSoundController->PlaySound(CharacterSoundController::SoundCategory::Attack);
}

// Picks the explicit source, then the visual controller's current one, then this object's own
// transform. It sets where damage is centred; distances and sight are measured from the
// component's transform.
engine::Transform& AttackController::GetSource() {
  if (attackSource) return *attackSource;
  if (entityVisualController && entityVisualController->CurrentAttackSource() != nullptr) {
    return *entityVisualController->CurrentAttackSource();
  }
  return transform();
}

// Reads the mask afresh, so it also works outside the frame's cache. With logging on, the line is
// drawn green when clear and red when blocked.
bool AttackController::HasLineOfSight(const engine::Vector3& source, const engine::Vector3& target) const {
  const bool clear = IsLineClear(
      source, target, world().Subsystem<engine::WorldSettings>().GetMask(EntityController::kEnvironmentLayer));
  if (enableLogging) {
    if (auto* draw = world().GetSubsystem<engine::DebugDraw>()) {
      draw->DrawLine(source, target, clear ? engine::Color::green() : engine::Color::red());
    }
  }
  return clear;
}

bool AttackController::IsLineClear(const engine::Vector3& source, const engine::Vector3& target,
                                   std::uint32_t mask) const {
  const engine::Vector3 offset = target - source;
  const float distance = glm::length(offset);
  // Points that coincide count as visible, and so does a NaN distance; this also keeps the
  // division below from dividing by zero.
  if (!(distance > 0.0f)) return true;
  return !world().Subsystem<engine::PhysicsWorld>().Raycast(source, offset / distance, distance, mask,
                                                            engine::QueryTriggerInteraction::Ignore);
}

// Measures from the current position, independent of the frame's cache, and casts one ray for each
// target point. An entity without a health controller gives an empty list.
std::vector<AttackTargetInfo> AttackController::GetAttackTargetInfo(EntityController* controller) const {
  std::vector<AttackTargetInfo> out;
  if (controller == nullptr) return out;
  IDamageable* health = controller->GetBaseHealthController();
  if (health == nullptr) return out;
  const engine::Vector3 from = transform().position();
  for (engine::Transform* point : health->GetAttackTargets()) {
    if (point == nullptr) continue;
    AttackTargetInfo info;
    info.distance = glm::distance(from, point->position());
    info.isInLineOfSight = HasLineOfSight(from, point->position());
    info.controller = controller;
    info.attackTarget = point;
    out.push_back(std::move(info));
  }
  return out;
}

void AttackController::AddAttackTargetInfo(EntityController* controller) {
  if (controller == nullptr) return;
  IDamageable* health = controller->GetBaseHealthController();
  if (health == nullptr) return;
  const std::vector<engine::Transform*> points = health->GetAttackTargets();
  if (lastTarget.Get() != controller) {
    lastTarget = controller;
    lastTargetPoints.clear();
  }
  // The handles are rebuilt when the points differ from the last call's; a target gathered frame
  // after frame with the same points reuses them.
  if (points != lastTargetPoints) {
    lastTargetPoints = points;
    lastTargetPointRefs.assign(points.begin(), points.end());
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    engine::Transform* point = points[k];
    if (point == nullptr) continue;
    // A point destroyed and another made where it was: the handle must be the new one's.
    if (lastTargetPointRefs[k].Get() != point) lastTargetPointRefs[k] = point;
    const engine::Vector3 at = point->position();
    AddAttackTargetInfo(lastTarget, lastTargetPointRefs[k], at, glm::distance(cachedOrigin, at));
  }
}

// Appends to both gathering arrays together, which keeps their indices matched for SortGathered.
void AttackController::AddAttackTargetInfo(const engine::Ref<EntityController>& controller,
                                           const engine::Ref<engine::Transform>& point, const engine::Vector3& at,
                                           float distance) {
  AttackTargetInfo& info = gatheredTargetInfo.emplace_back();
  info.distance = distance;
  // Without logging no ray is cast here, and false merely stands in until ResolveLineOfSight fills
  // in the answer.
  info.isInLineOfSight = enableLogging && HasLineOfSight(cachedOrigin, at);
  info.controller = controller;
  info.attackTarget = point;
  gatheredTargetPoints.push_back(at);
}

// Gathers just the newest override, with one entry per target point; older overrides stay
// underneath. An override whose entity is gone adds nothing.
void AttackController::GetAttackTargetsInfo() {
  if (!targetOverrideStack.empty()) AddAttackTargetInfo(targetOverrideStack.back().Get());
}

// The reach is ignored and false reports that nothing was gathered, which sends CacheEnemyInfo to
// the whole list.
bool AttackController::GetAttackTargetsInfoWithin(float) { return false; }

// Duplicates are kept: an entity added twice takes two entries, and each has to be popped
// separately.
void AttackController::AddPriorityTargetOverrideToStack(EntityController* entityController) {
  targetOverrideStack.emplace_back(entityController);
}

bool AttackController::TryGetTargetOverride(EntityController*& controller) {
  controller = nullptr;
  if (targetOverrideStack.empty()) return false;
  controller = targetOverrideStack.back().Get();
  if (controller == nullptr || !controller->IsTargettable()) targetOverrideStack.pop_back();
  return true;
}

// Forbidding takes effect at once, dropping the main target and any swing still waiting to land.
// Allowing just sets the flag, and the next Update picks a target.
void AttackController::AllowAttacking(bool allow) {
  allowAttacking = allow;
  if (!allow) {
    SetMainTarget(nullptr);
    CancelDelayedHit();
  }
}

bool AttackController::HasPendingDelayedHit() const {
  return delayedAttackCancellationTokenSource && !delayedAttackCancellationTokenSource->IsCancellationRequested();
}

void AttackController::CancelDelayedHit() {
  if (!delayedAttackCancellationTokenSource) return;
  // A source that is already cancelled is just released, so this can be called repeatedly.
  if (!delayedAttackCancellationTokenSource->IsCancellationRequested()) {
    delayedAttackCancellationTokenSource->Cancel();
    delayedAttackCancellationTokenSource->Dispose();
  }
  delayedAttackCancellationTokenSource.reset();
}

// Clearing isInitialized stops Update and new contacts until Initialize starts another life.
void AttackController::Die() {
  StopAttacking();
  allowAttacking = false;
  isInitialized = false;
  // No hit lands after its attacker died, and no contact outlives the life it was made in.
  CancelDelayedHit();
  currentCollisions.clear();
}

// A disabled attacker lands no waiting hit, but its attacks and overrides are kept for when it is
// enabled again.
void AttackController::OnDisable() { CancelDelayedHit(); }

void AttackController::OnDestroy() {
  if (baseHealthController && subscribedToDeath) baseHealthController->OnDeath().Remove(this, &AttackController::Die);
  CancelDelayedHit();
}

// Looks on the touched object first and then on the one holding the body, so a collider on a child
// object still leads to its entity.
EntityController* AttackController::EntityOf(const engine::Collision& collision) {
  EntityController* entity =
      collision.gameObject != nullptr ? collision.gameObject->GetComponent<EntityController>() : nullptr;
  if (entity == nullptr && collision.bodyObject != nullptr)
    entity = collision.bodyObject->GetComponent<EntityController>();
  return entity;
}

void AttackController::OnCollisionEnter(const engine::Collision& collision) {
  if (!isInitialized) return;
  EntityController* other = EntityOf(collision);
  // Contacts between entities of the same kind are dropped here and so do not enter the list that
  // Update works through.
  if (other == nullptr || TypeOf(other) == TypeOf(owner.Get())) return;
  // An entity touching with several colliders is listed once, so Update handles it once a frame.
  if (std::find(currentCollisions.begin(), currentCollisions.end(), engine::Ref<EntityController>(other)) ==
      currentCollisions.end()) {
    currentCollisions.emplace_back(other);
  }
  HandleCollisionDamage(*other);
}

void AttackController::OnCollisionExit(const engine::Collision& collision) {
  EntityController* other = EntityOf(collision);
  if (other == nullptr) return;
  std::erase_if(currentCollisions, [other](const engine::Ref<EntityController>& c) { return c.Get() == other; });
}

// Stun duration and immunity come from the touched entity's stats, the damage from this attacker's
// own.
void AttackController::HandleCollisionDamage(EntityController& other) {
  const BaseCharacterStats* otherBase = other.GetBaseCharacterStats().Get();
  if (otherBase == nullptr) return;
  // The stun precedes the immunity checks, so an entity immune to damage can still be stunned.
  if (otherBase->CollisionStunDuration() > 0.0f) {
    if (auto* debuffable = other.GetComponent<IDebuffable>()) {
      auto stun = std::make_shared<Debuff>();
      stun->type = DebuffType::Stun;
      stun->source = owner.Get();
      stun->duration = otherBase->CollisionStunDuration();
      debuffable->ApplyDebuff(std::move(stun));
    }
  }
  IDamageable* health = other.GetBaseHealthController();
  if (health == nullptr || health->IsImmune()) return;
  if (otherBase->CollisionDamageImmunity()) return;
  const EntityController* self = owner.Get();
  // The kinds are compared again because Update calls this too, and either side's stats may have
  // changed since the contact began.
  if (self == nullptr || TypeOf(&other) == TypeOf(self) || !self->GetBaseCharacterStats()) return;
  const float damage = self->GetBaseCharacterStats()->CollisionDamage();
  if (damage != 0.0f) health->TakeDamage(damage);
}

}  // namespace game
