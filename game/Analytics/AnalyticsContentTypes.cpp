/*
 * Registers AnalyticsManager as a component, under the name that content types are looked up by.
 */
#include "game/Analytics/AnalyticsContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Analytics/AnalyticsManager.h"

namespace game {

void RegisterAnalyticsContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<AnalyticsManager>("AnalyticsManager");
}

}  // namespace game
