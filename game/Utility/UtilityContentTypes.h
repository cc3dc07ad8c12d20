#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the utility components: visual states, motion helpers and pooling.
void RegisterUtilityContentTypes(engine::TypeRegistry& types);

}  // namespace game
