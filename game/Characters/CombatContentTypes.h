#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Movement, looks, attacks and action priority: the combat types content may name.
void RegisterCombatContentTypes(engine::TypeRegistry& types);

}  // namespace game
