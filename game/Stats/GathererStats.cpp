#include "game/Stats/GathererStats.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"

namespace game {

void GathererStats::OnAfterLoad() {
  // A cycle or a deposit step of no length would never let time pass.
  const std::string file = engine::AssetDatabase::FileName(assetPath());
  if (!(gatheringDuration > 0.0f)) throw engine::ContentError(file, "gatheringDuration", "must be greater than 0");
  if (!(depositingSpeed > 0.0f)) throw engine::ContentError(file, "depositingSpeed", "must be greater than 0");
}

}  // namespace game
