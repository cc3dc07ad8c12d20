#pragma once

#include <memory>
#include <string>

#include "engine/math/MathFwd.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/JsonFwd.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class World;

// An object tree described in content ("$type": "Template"), instanced into fresh objects. The file:
//
//   { "$type": "Template",
//     "root": {
//       "name": "Enemy", "tag": "Enemy", "layer": "Enemy", "active": true,
//       "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//       "components": [
//         {"$type": "Health", "maxHealth": 30, "head": {"$ref": "Body/Head", "component": "Transform"}}
//       ],
//       "children": [
//         {"name": "Body", "children": [{"name": "Head"}]},
//         {"template": "@templates/weapon", "name": "Weapon",
//          "overrides": [{"path": "Muzzle", "component": "Gun", "fields": {"damage": 5}},
//                        {"path": "", "active": false}]}
//       ] } }
//
// Objects: "name", "tag", "layer" (name from the project settings, or number), "active", "transform" (local
// position, rotation as Euler degrees [x, y, z] or a quaternion [x, y, z, w], scale), "components" (each
// "$type" plus its fields), "children". An entry with "template" is a nested instance: "name", "tag",
// "layer", "active" and "transform" set its root, and "overrides" set fields of objects and components
// inside it ("path" from the instance root, "component" type name, optional "index" among components of
// that type, "fields"; or object properties). In-tree references ("$ref") are paths from the template's
// root ("" is the root itself), by the names the template gives, so renaming an instance breaks nothing.
// Instancing builds a new tree and points in-tree references at the new objects.
//
// The whole tree is built once when the template loads, to report content errors then.
class Template final : public Asset {
 public:
  Template();
  ~Template() override;

  // The root object's description.
  const Json& root() const { return *root_; }

  // A new tree under `parent` (or a root of `scene`, default the world's active scene), held: none of it
  // wakes or enables until the caller calls ReleaseLifecycle() on the returned root, so the caller can
  // inject it first (Resolver::Instantiate does). Throws ContentError for content that cannot be built.
  GameObject& InstantiateHeld(World& world, Transform* parent = nullptr, Scene* scene = nullptr) const;
  // A new tree, released at once (not injected).
  GameObject& Instantiate(World& world, Transform* parent = nullptr) const;
  GameObject& Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr) const;

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("root", *root_);
  }

 protected:
  void OnAfterLoad() override;

 private:
  // Held apart so that this header, which every template user includes, needs only the JSON type's name.
  std::unique_ptr<Json> root_;
};

}  // namespace engine
