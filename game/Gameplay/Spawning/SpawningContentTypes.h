#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the wave configuration, the wave manager, spawn locations and placement strategies.
void RegisterSpawningContentTypes(engine::TypeRegistry& types);

}  // namespace game
