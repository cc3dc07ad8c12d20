/*
 * Declares the analytics registration call, needing only a forward-declared registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterAnalyticsContentTypes(engine::TypeRegistry& types);

}  // namespace game
