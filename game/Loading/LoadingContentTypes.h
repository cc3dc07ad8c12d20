/*
 * Declares the registration of loading components; TypeRegistry is only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterLoadingContentTypes(engine::TypeRegistry& types);

}  // namespace game
