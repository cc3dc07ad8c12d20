/*
 * Tracks a world's live scopes and its stack of parent overrides, both held as Refs that read null
 * once their scope is gone. Readers skip such entries, and Add, Remove and EndParentOverride sweep
 * them out of the list they change.
 */
#include "engine/di/LifetimeScopeRegistry.h"

#include <algorithm>

#include "engine/di/LifetimeScope.h"

namespace engine {

std::vector<LifetimeScope*> LifetimeScopeRegistry::scopes() const {
  std::vector<LifetimeScope*> out;
  for (const auto& scope : scopes_) {
    if (LifetimeScope* s = scope.Get(); s != nullptr && s->isBuilt()) out.push_back(s);
  }
  return out;
}

LifetimeScope* LifetimeScopeRegistry::TryInjectFromLoadedScopes(GameObject& object, std::string* error) {
  for (LifetimeScope* scope : scopes()) {
    if (scope->container().TryInjectGameObject(object, error)) return scope;
  }
  // A failed attempt overwrites the error, so this text appears only if it is still empty. After a
  // success it may hold an earlier scope's failure; the returned scope decides.
  if (error != nullptr && error->empty()) *error = "no lifetime scope is loaded";
  return nullptr;
}

LifetimeScope* LifetimeScopeRegistry::parentOverride() const {
  for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
    if (LifetimeScope* scope = it->Get()) return scope;
  }
  return nullptr;
}

void LifetimeScopeRegistry::BeginParentOverride(LifetimeScope& parent) { overrides_.emplace_back(&parent); }

void LifetimeScopeRegistry::EndParentOverride(LifetimeScope& parent) {
  for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
    if (it->Get() == &parent) {
      // The base of the next reverse iterator is the element itself: closing A in [A, B, A] leaves
      // [A, B].
      overrides_.erase(std::next(it).base());
      break;
    }
  }
  // Brackets whose scope is gone close themselves.
  std::erase_if(overrides_, [](const Ref<LifetimeScope>& scope) { return !scope; });
}

void LifetimeScopeRegistry::Add(LifetimeScope& scope) {
  std::erase_if(scopes_, [](const Ref<LifetimeScope>& s) { return !s; });
  scopes_.emplace_back(&scope);
}

void LifetimeScopeRegistry::Remove(LifetimeScope& scope) {
  std::erase_if(scopes_, [&](const Ref<LifetimeScope>& s) { return !s || s.Get() == &scope; });
}

}  // namespace engine
