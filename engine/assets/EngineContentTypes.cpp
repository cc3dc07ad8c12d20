#include "engine/assets/EngineContentTypes.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterEngineContentTypes(TypeRegistry& types) {
  types.RegisterComponent<Transform>("Transform").NotCreatable();
  types.RegisterAsset<Template>("Template");
  types.RegisterAsset<SceneAsset>("Scene");
  types.RegisterAsset<ProjectSettings>("ProjectSettings");
  types.RegisterComponent<LifetimeScope>("LifetimeScope");
}

}  // namespace engine
