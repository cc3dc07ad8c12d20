#pragma once

#include <memory>

#include "engine/di/ResolveException.h"
#include "engine/di/Resolver.h"
#include "engine/reflect/TypeName.h"
#include "game/Stats/IStatModifierFactory.h"

namespace game {

// The scope's modifier factory, as a share of the scope's own ownership of it. The scope must hold it through
// a std::shared_ptr (container-made, or registered as a shared instance); one registered by reference has no
// owner to share and is refused with a ResolveException, as is a scope without one.
template <class T = StatType>
std::shared_ptr<IStatModifierFactory<T>> ResolveStatModifierFactory(engine::Resolver& resolver) {
  IStatModifierFactory<T>& factory = resolver.Resolve<IStatModifierFactory<T>>();
  if (auto owned = factory.weak_from_this().lock()) return owned;
  throw engine::ResolveException(engine::TypeName<IStatModifierFactory<T>>(),
                                 "it is registered by reference, and holders share the ownership of their modifier "
                                 "factory: register it container-made or as a shared instance");
}

}  // namespace game
