/*
 * Fills a TypeRegistry with the engine's content types, first those registered here by name, then
 * those of each engine module.
 */
#include "engine/assets/EngineContentTypes.h"

#include "engine/anim/AnimationContentTypes.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/behaviour/BehaviourContentTypes.h"
#include "engine/nav/NavigationContentTypes.h"
#include "engine/physics/PhysicsContentTypes.h"
#include "engine/render/RenderContentTypes.h"
#include "engine/ui/UiContentTypes.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterEngineContentTypes(TypeRegistry& types) {
  // Content may refer to a Transform but not list one as a component to create; an object entry
  // sets it through "transform" instead.
  types.RegisterComponent<Transform>("Transform").NotCreatable();
  types.RegisterAsset<Template>("Template");
  // The content name differs from the class name: files say "Scene", while code loads a
  // SceneAsset.
  types.RegisterAsset<SceneAsset>("Scene");
  types.RegisterAsset<ProjectSettings>("ProjectSettings");
  types.RegisterComponent<LifetimeScope>("LifetimeScope");
  RegisterPhysicsContentTypes(types);
  RegisterNavigationContentTypes(types);
  RegisterRenderContentTypes(types);
  RegisterAnimationContentTypes(types);
  RegisterAudioContentTypes(types);
  RegisterUiContentTypes(types);
  RegisterBehaviourContentTypes(types);
}

}  // namespace engine
