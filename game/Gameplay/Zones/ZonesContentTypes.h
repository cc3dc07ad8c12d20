/*
 * Declares the function that registers the zone components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterZonesContentTypes(engine::TypeRegistry& types);

}  // namespace game
