/*
 * Keeps one marker per target in activeArrows and refreshes the markers from a cancellable
 * coroutine. StartLoop launches Poll, which waits an interval, calls the subclass's
 * UpdateIndicators and repeats until its token is cancelled. Single removals take the entry out of
 * activeArrows first and then pass the marker to Release, which returns it to the pool or destroys
 * it. The pool is looked up again at each use, because it can disappear together with the level's
 * scope.
 */
#include "game/UI/OffScreenIndicatorsBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tasks/Awaitables.h"
#include "game/Utility/PoolManager.h"

namespace game {

OffScreenIndicator* OffScreenIndicatorsBase::FindArrow(const engine::Component& target) const {
  const auto it = std::find_if(activeArrows.begin(), activeArrows.end(),
                               [&](const ActiveArrow& entry) { return entry.target.Get() == &target; });
  return it != activeArrows.end() ? it->arrow.Get() : nullptr;
}

void OffScreenIndicatorsBase::StartLoop() {
  StopLoop();
  // Linked to the component's destroy token, so the loop is cancelled by StopLoop or by the
  // component's destruction, whichever comes first.
  cancellationTokenSource.emplace(
      engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  Poll(cancellationTokenSource->Token()).Forget();
}

void OffScreenIndicatorsBase::StopLoop() {
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.reset();
}

engine::Task<void> OffScreenIndicatorsBase::Poll(engine::CancellationToken token) {
  // The wait comes before the update, so with the default of 1000 the first UpdateIndicators runs
  // a full second after StartLoop.
  while (!token.IsCancellationRequested()) {
    // Game time: a paused game holds the markers where they are.
    co_await engine::DelayMs(world(), timeBetweenUpdates, engine::DelayType::Scaled, token);
    UpdateIndicators();
  }
}

void OffScreenIndicatorsBase::AddOrUpdateArrow(engine::Component& target, const engine::Vector3& point) {
  if (OffScreenIndicator* shown = FindArrow(target)) {
    shown->targetWorldPosition = point;
    return;
  }
  PoolManager* pool = poolManager.Get();
  // Without a pool or prefab no entry is added, so the next call for this target tries again.
  if (pool == nullptr || !offScreenArrowPrefab) return;
  OffScreenIndicator* arrow = pool->Get(offScreenArrowPrefab, engine::Vec::zero, engine::Quat::identity());
  if (arrow == nullptr) return;
  // Keeps its local pose, so it lands at this manager's origin.
  arrow->transform().SetParent(&transform(), false);
  activeArrows.push_back({engine::Ref<engine::Component>(&target), engine::Ref<OffScreenIndicator>(arrow)});
  arrow->gameObject().SetActive(true);
  arrow->targetWorldPosition = point;
  arrow->UpdatePositionInstantly();
}

void OffScreenIndicatorsBase::RemoveArrow(const engine::Component& target) {
  const auto it = std::find_if(activeArrows.begin(), activeArrows.end(),
                               [&](const ActiveArrow& entry) { return entry.target.Get() == &target; });
  if (it == activeArrows.end()) return;
  OffScreenIndicator* arrow = it->arrow.Get();
  // The marker is read before this line because erase invalidates the iterator.
  activeArrows.erase(it);
  Release(arrow);
}

void OffScreenIndicatorsBase::RemoveAllArrows() {
  while (!activeArrows.empty()) {
    OffScreenIndicator* arrow = activeArrows.front().arrow.Get();
    activeArrows.erase(activeArrows.begin());
    Release(arrow);
  }
}

void OffScreenIndicatorsBase::RemoveArrowsExcept(const std::vector<const engine::Component*>& shown) {
  // The index advances only past kept entries, since erasing moves the next one into the same
  // slot. With A, B, C and `shown` holding A and C, B is erased at 1 and C is then examined at 1.
  for (std::size_t i = 0; i < activeArrows.size();) {
    const engine::Component* target = activeArrows[i].target.Get();
    if (target != nullptr && std::find(shown.begin(), shown.end(), target) != shown.end()) {
      ++i;
      continue;
    }
    OffScreenIndicator* arrow = activeArrows[i].arrow.Get();
    activeArrows.erase(activeArrows.begin() + static_cast<std::ptrdiff_t>(i));
    Release(arrow);
  }
}

void OffScreenIndicatorsBase::DestroyAllArrows() {
  for (const ActiveArrow& entry : activeArrows) {
    if (OffScreenIndicator* arrow = entry.arrow.Get()) world().Destroy(&arrow->gameObject());
  }
  activeArrows.clear();
}

void OffScreenIndicatorsBase::Release(OffScreenIndicator* arrow) {
  // An entry can outlast its marker; it is then dropped with nothing to give back.
  if (arrow == nullptr) return;
  if (PoolManager* pool = poolManager.Get()) {
    pool->Release(arrow->gameObject());
  } else {
    // The level's pool went with its scope.
    world().Destroy(&arrow->gameObject());
  }
}

}  // namespace game
