/*
 * Declares the function that registers the lifetime scope classes as components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterScopesContentTypes(engine::TypeRegistry& types);

}  // namespace game
