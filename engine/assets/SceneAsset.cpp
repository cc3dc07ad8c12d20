#include "engine/assets/SceneAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void SceneAsset::OnAfterLoad() {
  // Built once, never woken, so content errors surface when the scene loads.
  World& world = database()->ValidationWorld();
  Scene& scene = world.CreateScene("validation:" + assetPath());
  TreeBuilder builder(world, *database());
  try {
    builder.AddScene(*this, scene);
    builder.ReadFields();
  } catch (...) {
    builder.Abandon();
    world.DestroyScene(scene);
    throw;
  }
  world.DestroyScene(scene);
}

}  // namespace engine
