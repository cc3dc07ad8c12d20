/*
 * Registers SceneLoader as a component under the name "SceneLoader", the single loading type
 * listed here.
 */
#include "game/Loading/LoadingContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Loading/SceneLoader.h"

namespace game {

void RegisterLoadingContentTypes(engine::TypeRegistry& types) { types.RegisterComponent<SceneLoader>("SceneLoader"); }

}  // namespace game
