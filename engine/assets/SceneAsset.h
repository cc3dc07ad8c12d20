#pragma once

#include <memory>

#include "engine/reflect/Asset.h"
#include "engine/reflect/JsonFwd.h"

namespace engine {

// A scene in content ("$type": "Scene"): a list of root objects and template instances, each written as in
// a template (see Template.h), with overrides on instances:
//
//   { "$type": "Scene",
//     "objects": [
//       {"name": "Scope", "components": [{"$type": "GameplayLifetimeScope", "player": "@templates/player"}]},
//       {"template": "@templates/enemy", "name": "Enemy A", "transform": {"position": [2, 0, 0]}},
//       {"template": "@templates/enemy", "name": "Enemy B",
//        "overrides": [{"path": "", "component": "Health", "fields": {"maxHealth": 50}}]}
//     ] }
//
// In-tree references in a scene are paths from its roots: "Enemy A/Body". Scenes are loaded into a World by
// the SceneManager; the scene's name is the file's stem. The objects are built once when the asset loads,
// to report content errors then.
class SceneAsset final : public Asset {
 public:
  SceneAsset();
  ~SceneAsset() override;

  const Json& objects() const { return *objects_; }

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("objects", *objects_);
  }

 protected:
  void OnAfterLoad() override;

 private:
  // Held apart so that this header needs only the JSON type's name.
  std::unique_ptr<Json> objects_;
};

}  // namespace engine
