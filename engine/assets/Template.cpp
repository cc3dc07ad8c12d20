#include "engine/assets/Template.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Json.h"

namespace engine {

Template::Template() : root_(std::make_unique<Json>(Json::object())) {}

Template::~Template() = default;

GameObject& Template::InstantiateHeld(World& world, Transform* parent, Scene* scene) const {
  // A template made in code must be added to a database before it is instantiated.
  REDOUBT_ASSERT(database() != nullptr, "Template \"" + name() + "\" belongs to no AssetDatabase");
  TreeBuilder builder(world, *database());
  try {
    GameObject& root = builder.AddTemplate(*this, parent, scene);
    builder.ReadFields();
    return root;
  } catch (...) {
    builder.Abandon();
    throw;
  }
}

GameObject& Template::Instantiate(World& world, Transform* parent) const {
  GameObject& root = InstantiateHeld(world, parent);
  root.ReleaseLifecycle();
  return root;
}

GameObject& Template::Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) const {
  GameObject& root = InstantiateHeld(world, parent);
  root.transform().SetPositionAndRotation(position, rotation);
  root.ReleaseLifecycle();
  return root;
}

void Template::OnAfterLoad() {
  // Built once, never woken, so content errors surface when the template loads.
  World& world = database()->ValidationWorld();
  GameObject& root = InstantiateHeld(world);
  world.DestroyImmediate(&root);
}

}  // namespace engine
