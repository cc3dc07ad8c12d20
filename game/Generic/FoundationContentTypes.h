#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the content classes of the foundation: identifier assets and the utility components.
void RegisterFoundationContentTypes(engine::TypeRegistry& types);

}  // namespace game
