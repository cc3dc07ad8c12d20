#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the level's gameplay components: the resource manager.
void RegisterGameplayContentTypes(engine::TypeRegistry& types);

}  // namespace game
