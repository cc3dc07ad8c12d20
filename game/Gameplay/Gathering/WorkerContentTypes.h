#pragma once

#include "engine/reflect/Fwd.h"

namespace game {

// The gatherer workers' components, their behaviour-graph nodes and the storages they deposit into.
void RegisterWorkerContentTypes(engine::TypeRegistry& types);

}  // namespace game
