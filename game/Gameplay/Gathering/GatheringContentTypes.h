/*
 * Declares the single call that registers the gathering component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGatheringContentTypes(engine::TypeRegistry& types);

}  // namespace game
