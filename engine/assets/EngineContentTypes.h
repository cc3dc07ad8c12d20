#pragma once

namespace engine {

class TypeRegistry;

// Every content type of the engine: Transform (for references only), Template, Scene, ProjectSettings,
// LifetimeScope, and each module's own Register...ContentTypes (physics, navigation, render, animation, audio,
// UI, behaviour graphs). Every AssetDatabase registers them itself; the game registers its own types.
void RegisterEngineContentTypes(TypeRegistry& types);

}  // namespace engine
