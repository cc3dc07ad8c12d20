#pragma once

#include "engine/reflect/Fwd.h"

namespace game {

// The gathering and the resource-generation buildings.
void RegisterBuildingsContentTypes(engine::TypeRegistry& types);

}  // namespace game
