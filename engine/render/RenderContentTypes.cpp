/*
 * Enters the rendering asset and component types in the registry, each under the name content
 * refers to it by.
 */
#include "engine/render/RenderContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

void RegisterRenderContentTypes(TypeRegistry& types) {
  types.RegisterAsset<Material>("Material");
  types.RegisterComponent<Camera>("Camera");
  // Registered as a base only: its constructor is protected, so it cannot be created itself, and
  // MeshRenderer names it as its parent below.
  types.RegisterComponent<Renderer>("Renderer").NotCreatable();
  types.RegisterComponent<MeshRenderer, Renderer>("MeshRenderer");
  types.RegisterComponent<ParticleSystem>("ParticleSystem");
  types.RegisterComponent<Light>("Light");
  types.RegisterComponent<TextLabel>("TextLabel");
}

}  // namespace engine
