#pragma once

namespace engine {

class TypeRegistry;

// Registers the rendering state for content: Material (asset); Camera, Renderer (base), MeshRenderer,
// ParticleSystem, Light, TextLabel (components).
void RegisterRenderContentTypes(TypeRegistry& types);

}  // namespace engine
