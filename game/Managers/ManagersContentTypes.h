/*
 * Declares the function that registers the managers' content types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterManagersContentTypes(engine::TypeRegistry& types);

}  // namespace game
