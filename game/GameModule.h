#pragma once

#include "engine/assets/AssetDatabase.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// The game's composition root: every content type of every subsystem, registered in dependency order after the
// engine's. A new subsystem adds its registration here and nowhere else.
void RegisterGameTypes(engine::TypeRegistry& types);

// The engine's types and the game's, with the engine's validation world: what the app and the tests load with.
engine::AssetDatabase::Setup GameContent();

}  // namespace game
