#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The character components content may name.
void RegisterCharactersContentTypes(engine::TypeRegistry& types);

}  // namespace game
