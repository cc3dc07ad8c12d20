/*
 * Pairs each save-system class with the name string it is registered under; the settings go in as
 * an asset, the other two as components.
 */
#include "game/SaveSystem/SaveSystemContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace game {

void RegisterSaveSystemContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<SaveSystemSettings>("SaveSystemSettings");
  types.RegisterComponent<PersistentID>("PersistentID");
  types.RegisterComponent<SaveLoadSystem>("SaveLoadSystem");
}

}  // namespace game
