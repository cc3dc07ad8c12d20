/*
 * Declares the function that registers the tower content types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterTowersContentTypes(engine::TypeRegistry& types);

}  // namespace game
