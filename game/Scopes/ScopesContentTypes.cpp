/*
 * Registers both scope classes as components under their own names, passing the base they derive
 * from, engine::LifetimeScope, as second template argument.
 */
#include "game/Scopes/ScopesContentTypes.h"

#include "engine/di/LifetimeScope.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scopes/GameLifetimeScope.h"
#include "game/Scopes/MetaLifetimeScope.h"

namespace game {

void RegisterScopesContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<GameLifetimeScope, engine::LifetimeScope>("GameLifetimeScope");
  types.RegisterComponent<MetaLifetimeScope, engine::LifetimeScope>("MetaLifetimeScope");
}

}  // namespace game
