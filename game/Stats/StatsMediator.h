#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "game/Stats/IStatModifierApplicationOrder.h"
#include "game/Stats/NormalStatModifierOrder.h"
#include "game/Stats/Query.h"
#include "game/Stats/StatModifier.h"
#include "game/Stats/StatType.h"

namespace game {

// The modifier list of one stat holder, with a per-stat cache of the modifiers of each queried type.
// StatsMediator<> serves the character stats; StatsMediator<E> the stats of enumeration E.
// A modifier's dispose handlers reach this mediator only while it exists: a mediator dropped with its holder
// (a holder initialised again gets a fresh one) is never touched by modifiers that outlive it.
template <class T = StatType>
class StatsMediator {
 public:
  using ModifierPtr = std::shared_ptr<StatModifier<T>>;

  StatsMediator() : state(std::make_shared<State>()), order(std::make_unique<NormalStatModifierOrder<T>>()) {}
  StatsMediator(const StatsMediator&) = delete;
  StatsMediator& operator=(const StatsMediator&) = delete;

  // Sets query.value to the base value it carries changed by every modifier of its stat type (marked ones
  // included): additions first, multiplications second. `sender` is not read.
  void PerformQuery(const void* /*sender*/, Query<T>& query) {
    auto entry = state->modifiersCache.find(query.statType);
    if (entry == state->modifiersCache.end()) {
      std::vector<ModifierPtr> ofType;
      for (const ModifierPtr& modifier : state->modifiers) {
        if (modifier->StatType() == query.statType) ofType.push_back(modifier);
      }
      entry = state->modifiersCache.emplace(query.statType, std::move(ofType)).first;
    }
    query.value = order->Apply(entry->second, query.value);
  }

  // Appends the modifier (duplicates allowed), clears its mark and wires its disposal to this mediator.
  void AddModifier(ModifierPtr modifier) {
    REDOUBT_ASSERT(modifier, "StatsMediator::AddModifier: null modifier");
    state->modifiers.push_back(modifier);
    InvalidateCache(modifier->StatType());
    modifier->SetMarkedForRemoval(false);
    const std::weak_ptr<State> weak = state;
    modifier->onDispose.Add([weak](StatModifier<T>& disposed) {
      if (const auto alive = weak.lock()) alive->modifiersCache.erase(disposed.StatType());
    });
    modifier->onDispose.Add([weak](StatModifier<T>& disposed) {
      const auto alive = weak.lock();
      if (!alive) return;
      auto& list = alive->modifiers;
      auto it = std::find_if(list.begin(), list.end(), [&](const ModifierPtr& m) { return m.get() == &disposed; });
      if (it != list.end()) list.erase(it);
    });
  }

  // Disposes the modifiers marked for removal; deltaTime is not read.
  void Update(float /*deltaTime*/) {
    std::vector<ModifierPtr> marked;
    for (const ModifierPtr& modifier : state->modifiers) {
      if (modifier->MarkedForRemoval()) marked.push_back(modifier);
    }
    for (const ModifierPtr& modifier : marked) modifier->Dispose();
  }

  // Drops every modifier and cache entry without disposing: the dropped modifiers read MarkedForRemoval.
  void Reset() {
    state->modifiersCache.clear();
    for (const ModifierPtr& modifier : state->modifiers) modifier->SetMarkedForRemoval(true);
    state->modifiers.clear();
  }

  void InvalidateCache(T statType) { state->modifiersCache.erase(statType); }

  // In the order they were added.
  const std::vector<ModifierPtr>& modifiers() const { return state->modifiers; }
  bool HasCacheEntry(T statType) const { return state->modifiersCache.count(statType) != 0; }

 private:
  // Shared with the dispose handlers through weak references.
  struct State {
    std::vector<ModifierPtr> modifiers;
    std::map<T, std::vector<ModifierPtr>> modifiersCache;
  };

  std::shared_ptr<State> state;
  std::unique_ptr<IStatModifierApplicationOrder<T>> order;
};

}  // namespace game
