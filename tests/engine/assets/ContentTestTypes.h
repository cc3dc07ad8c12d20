/*
 * Supplies components for content tests, with fields that cover plain numbers and references to
 * objects, components, an interface and templates. RegisterTestContentTypes has to run on a
 * database's registry before content naming these types is loaded, since files refer to them by
 * the registered strings.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::test {

// Not a component itself; it lets a Ref name a capability, which Health provides.
class IDamageable : public ObjectInterface {
 public:
  virtual ~IDamageable() = default;
  virtual float HitPoints() const = 0;
};

// Counts its lifecycle calls, to tell held trees from woken ones.
class Lively : public Component {
 public:
  // The counters are left out of Reflect, so content cannot set them and they count real calls
  // only.
  int awakes = 0;
  int enables = 0;
  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

class Health : public Lively, public IDamageable {
 public:
  float maxHealth = 10.0f;
  float HitPoints() const override { return maxHealth; }
  template <class V>
  void Reflect(V& v) {
    v("maxHealth", maxHealth);
  }
};

class Gun : public Lively {
 public:
  float damage = 1.0f;
  Ref<Transform> muzzle;
  template <class V>
  void Reflect(V& v) {
    v("damage", damage);
    v("muzzle", muzzle);
  }
};

class Turret : public Lively {
 public:
  float range = 0.0f;
  Ref<GameObject> base;
  Ref<Transform> muzzle;
  Ref<engine::test::Health> health;
  Ref<IDamageable> target;
  Ref<Gun> gun;
  std::vector<Ref<GameObject>> parts;
  // Points at a template, not at an object in the same tree as the Ref fields above do.
  TemplateRef<Turret> upgrade;
  template <class V>
  void Reflect(V& v) {
    v("range", range);
    v("base", base);
    v("muzzle", muzzle);
    v("health", health);
    v("target", target);
    v("gun", gun);
    v("parts", parts);
    v("upgrade", upgrade);
  }
};

// Naming Lively as the base records the inheritance in the registry as well as in C++.
inline void RegisterTestContentTypes(TypeRegistry& types) {
  types.RegisterComponent<Lively>("Lively");
  types.RegisterComponent<Health, Lively>("Health");
  types.RegisterComponent<Gun, Lively>("Gun");
  types.RegisterComponent<Turret, Lively>("Turret");
}

// Project settings with the layers and tags these tests use.
inline constexpr const char* kTestSettings = R"({
  "$type": "ProjectSettings",
  "layers": ["Default", "Environment", "Enemy", "Dead", "Player", "UI"],
  "tags": ["Player", "Enemy", "Floor", "MainCamera"],
  "ignoredLayerCollisions": [["Dead", "Enemy"]]
})";

}  // namespace engine::test
