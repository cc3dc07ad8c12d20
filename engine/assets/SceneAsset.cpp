/*
 * Holds a scene's objects as JSON and, on load, builds them in a temporary scene that is destroyed
 * whether or not the build succeeds.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/World.h"
#include "engine/reflect/Json.h"

namespace engine {

SceneAsset::SceneAsset() : objects_(std::make_unique<Json>(Json::array())) {}

SceneAsset::~SceneAsset() = default;

void SceneAsset::OnAfterLoad() {
  // Built once, never woken, so content errors surface when the scene loads.
  World& world = database()->ValidationWorld();
  Scene& scene = world.CreateScene("validation:" + assetPath());
  TreeBuilder builder(world, *database());
  try {
    builder.AddScene(*this, scene);
    builder.ReadFields();
  } catch (...) {
    // The builder gives up its work while the scene still exists; the rethrow then makes the load
    // fail.
    builder.Abandon();
    world.DestroyScene(scene);
    throw;
  }
  world.DestroyScene(scene);
}

}  // namespace engine
