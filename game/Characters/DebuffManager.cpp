/*
 * Counts a character's active debuffs down in one shared loop and reports changes through two
 * events. ApplyDebuff starts the loop when none runs, and the loop ends once the list is empty.
 * ClearDebuffs cuts it short and ends everything at once. Starting and cancelling both raise the
 * generation, by which a loop that wakes up knows whether it is still the current one.
 */
#include "game/Characters/DebuffManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"

namespace game {

void DebuffManager::ApplyDebuff(std::shared_ptr<Debuff> debuff) {
  if (!debuff) return;
  if (const std::shared_ptr<Debuff> active = GetDebuff(debuff->type)) {
    // With 0.4 s left, a new stun of 1 s raises it to 1 s; with 2 s left nothing changes. The
    // passed object itself is not kept.
    active->duration = std::max(active->duration, debuff->duration);
    return;
  }
  onDebuffChanged.Invoke(debuff->type, true);
  activeDebuffs.push_back(std::move(debuff));
  if (!isTickingDebuffs) {
    cancellationToken = std::make_unique<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
    TickDebuffs(cancellationToken->Token(), ++tickGeneration).Forget();
  }
  onCanActStatusChanged.Invoke(CanAct());
}

bool DebuffManager::HasDebuff(DebuffType type) const { return GetDebuff(type) != nullptr; }

std::shared_ptr<Debuff> DebuffManager::GetDebuff(DebuffType type) const {
  for (const auto& debuff : activeDebuffs) {
    if (debuff->type == type) return debuff;
  }
  return nullptr;
}

void DebuffManager::StunTest() {
  auto stun = std::make_shared<Debuff>();
  stun->type = DebuffType::Stun;
  stun->duration = 1.0f;
  ApplyDebuff(std::move(stun));
}

engine::Task<void> DebuffManager::TickDebuffs(engine::CancellationToken token, unsigned generation) {
  isTickingDebuffs = true;
  while (!token.IsCancellationRequested() && !activeDebuffs.empty()) {
    co_await engine::DelayMs(world(), kTickMilliseconds, engine::DelayType::Scaled, token);
    // The debuffs may have been cleared and a newer loop started during the wait; going on would
    // count the same entries down twice.
    if (generation != tickGeneration) co_return;
    // Each completed wait takes exactly one tick off, however long it really lasted.
    for (std::size_t i = activeDebuffs.size(); i-- > 0;) {
      if (i >= activeDebuffs.size()) continue;  // a listener took entries out
      // This copy keeps the debuff alive while listeners run, even if one of them empties the
      // list.
      const std::shared_ptr<Debuff> debuff = activeDebuffs[i];
      debuff->duration -= kTickSeconds;
      // Durations round up to whole ticks: 0.25 s goes to 0.15, 0.05 and -0.05, and so ends on the
      // third.
      if (debuff->duration <= 0.0f) {
        onDebuffChanged.Invoke(debuff->type, false);
        // Looked up again by pointer, since a listener may have changed the list and the index may
        // be stale.
        const auto it = std::find(activeDebuffs.begin(), activeDebuffs.end(), debuff);
        if (it != activeDebuffs.end()) activeDebuffs.erase(it);
        onCanActStatusChanged.Invoke(CanAct());
      }
    }
  }
  if (generation == tickGeneration) isTickingDebuffs = false;
}

void DebuffManager::ClearDebuffs() {
  ++tickGeneration;
  if (cancellationToken) cancellationToken->Cancel();
  isTickingDebuffs = false;
  if (activeDebuffs.empty()) return;
  // Moved out before the events, so listeners already see no active debuffs and can apply new ones
  // without disturbing this iteration.
  const std::vector<std::shared_ptr<Debuff>> ended = std::move(activeDebuffs);
  activeDebuffs.clear();
  for (const auto& debuff : ended) onDebuffChanged.Invoke(debuff->type, false);
  onCanActStatusChanged.Invoke(CanAct());
}

void DebuffManager::OnDisable() { ClearDebuffs(); }

void DebuffManager::OnDestroy() {
  // Unlike ClearDebuffs, this ends the loop without raising events.
  ++tickGeneration;
  if (cancellationToken) {
    cancellationToken->Cancel();
    cancellationToken->Dispose();
  }
}

}  // namespace game
