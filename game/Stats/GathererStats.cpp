#include "game/Stats/GathererStats.h"

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"

namespace game {

void GathererStats::OnAfterLoad() {
  if (gatheringDuration <= 0.0f) {
    throw engine::ContentError(engine::AssetDatabase::FileName(assetPath()), "gatheringDuration",
                               fmt::format("a gather cycle needs a length above 0 seconds, not {}", gatheringDuration));
  }
}

}  // namespace game
