/*
 * Declares the registration of the UI's types, with the registry only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterUIContentTypes(engine::TypeRegistry& types);

}  // namespace game
