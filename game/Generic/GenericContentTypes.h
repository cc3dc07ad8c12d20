#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the identifier assets.
void RegisterGenericContentTypes(engine::TypeRegistry& types);

}  // namespace game
