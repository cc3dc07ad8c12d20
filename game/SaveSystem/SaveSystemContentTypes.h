#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the content classes of the save system: its settings asset and the PersistentID and
// SaveLoadSystem components.
void RegisterSaveSystemContentTypes(engine::TypeRegistry& types);

}  // namespace game
