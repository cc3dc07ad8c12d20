#pragma once

namespace engine {

class TypeRegistry;

// The content types of the engine's core, assets and injection modules: Transform (for references only),
// Template, Scene, ProjectSettings and LifetimeScope. Every AssetDatabase registers them itself; the other
// engine modules and the game have their own Register...ContentTypes functions.
void RegisterEngineContentTypes(TypeRegistry& types);

}  // namespace engine
