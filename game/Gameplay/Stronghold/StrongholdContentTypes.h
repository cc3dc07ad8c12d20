/*
 * Declares the registration call for stronghold components, with the registry only
 * forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterStrongholdContentTypes(engine::TypeRegistry& types);

}  // namespace game
