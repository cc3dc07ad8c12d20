#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/MethodFinder.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// The content type registry: classes that content names in "$type" (data assets, components, polymorphic
// records), by name. There is no global registry and nothing registers itself: each module exposes a
// function, e.g. `void RegisterRenderContentTypes(TypeRegistry&)`, and whoever owns the registry (the
// AssetDatabase owns one; see AssetDatabase::types()) calls them at start-up.
//
// The reflection convention. Every reflected class (data asset, component, nested record) lists its editor
// fields by their content names in one member template that every visitor (JSON reader and writer,
// template instancing, tools) shares:
//
//   class Health : public engine::Component {
//    public:
//     float maxHealth = 100.0f;
//     engine::AssetRef<HealthStats> stats;   // "@stats/player"
//     engine::Ref<engine::Transform> head;   // {"$ref": "Body/Head", "component": "Transform"}
//     void Heal(float amount);
//     void Kill();
//     template <class V> void Reflect(V& v) {
//       v("maxHealth", maxHealth, {"hp", "max"});  // older names accepted as aliases when reading
//       v("stats", stats);
//       v("head", head);
//       v.Method("Heal", &Health::Heal);            // content-bindable: no argument or one argument
//       v.Method("Kill", &Health::Kill);
//     }
//   };
//
// A subclass calls its direct base's Reflect first: `Attack::Reflect(v); v("speed", speed);`.
// Field kinds: bool, integers, floats, std::string, enums (by name when the enum has a name table, see
// EnumName.h, or by number), Vector2/3/4, Quaternion, Color, AnimationCurve, Gradient, std::vector,
// std::map<std::string, T>, std::optional, nested records (any class with Reflect), AssetRef<T>,
// TemplateRef<T>, SceneReference, in-tree Ref<GameObject> / Ref<Component or interface>,
// std::unique_ptr<Base> for polymorphic records (a JSON object with "$type"), and Json (kept as written).
// A type with a JSON form of its own provides ReadContent/WriteContent (see ContentTraits.h).
//
// Registration, with the direct base for polymorphism (defaults: Asset, Component, none) and an optional
// factory (default: the class's default constructor; abstract classes register as bases only):
//
//   void RegisterCombatContentTypes(engine::TypeRegistry& types) {
//     types.RegisterAsset<Attack>("Attack");                              // abstract base
//     types.RegisterAsset<ProjectileAttack, Attack>("ProjectileAttack").Alias("RangedAttack");
//     types.RegisterComponent<Health>("Health");
//     types.RegisterComponent<Turret>("Turret").Factory([](engine::GameObject& go) {
//       return go.AddComponent<Turret>(42);
//     });
//     types.RegisterRecord<ConditionNode>("ConditionNode");                // polymorphic record root
//     types.RegisterRecord<HasTargetNode, ConditionNode>("HasTargetNode");
//   }
//
// Alias() on a registration accepts older "$type" names; the alias list of a field accepts older field names.
class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;
  TypeRegistry(TypeRegistry&&) = delete;
  TypeRegistry& operator=(TypeRegistry&&) = delete;

  template <class T>
  class Builder;

  // A name or C++ type registered twice is a broken set-up: it asserts.
  template <class T, class Base = Asset>
  Builder<T> RegisterAsset(std::string name);
  template <class T, class Base = Component>
  Builder<T> RegisterComponent(std::string name);
  template <class T, class Base = void>
  Builder<T> RegisterRecord(std::string name);

  // By name or alias.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registration of `object`'s exact dynamic type.
  const TypeInfo* FindDynamic(const Object& object) const;
  // Registered name of `object`'s dynamic type; "" when unregistered.
  std::string NameOf(const Object& object) const;

  // A content-bindable method of a live object (see BoundMethod.h).
  std::optional<BoundMethod> FindMethod(Object& target, std::string_view method) const;

  std::vector<const TypeInfo*> types() const;

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  void AddAlias(TypeInfo& info, std::string alias);

  template <class T>
  static void FillCommon(TypeInfo& info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Returned by the Register calls to finish a registration.
template <class T>
class TypeRegistry::Builder {
 public:
  Builder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  // An older "$type" name.
  Builder& Alias(std::string oldName) {
    registry_.AddAlias(info_, std::move(oldName));
    return *this;
  }
  // Assets and records: how to make one.
  Builder& Factory(std::function<std::unique_ptr<T>()> make) requires(!std::is_base_of_v<Component, T>) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      info_.createAsset_ = [make = std::move(make)]() -> std::unique_ptr<Asset> { return make(); };
    } else {
      info_.createRecord_ = [make = std::move(make)]() {
        return TypeInfo::RecordHandle(make().release(), [](void* p) { std::default_delete<T>()(static_cast<T*>(p)); });
      };
    }
    return *this;
  }
  // Components: how to add one to an object.
  Builder& Factory(std::function<T*(GameObject&)> add) requires std::is_base_of_v<Component, T> {
    info_.addComponent_ = [add = std::move(add)](GameObject& go) -> Component* { return add(go); };
    return *this;
  }
  // Registered for lookups and references only; content cannot create it (Transform, abstract bases).
  Builder& NotCreatable() {
    info_.createAsset_ = nullptr;
    info_.addComponent_ = nullptr;
    info_.createRecord_ = nullptr;
    return *this;
  }
  TypeInfo& info() { return info_; }

 private:
  TypeRegistry& registry_;
  TypeInfo& info_;
};

template <class T>
void TypeRegistry::FillCommon(TypeInfo& info) {
  info.type_ = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Object, T>) {
    info.isInstance_ = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    // A class without Reflect (Transform) has no fields.
    if constexpr (requires(T & t, JsonReader & r) { t.Reflect(r); }) {
      info.readObject_ = [](Object& o, JsonReader& r) { dynamic_cast<T&>(o).Reflect(r); };
      info.writeObject_ = [](const Object& o, JsonWriter& w) { const_cast<T&>(dynamic_cast<const T&>(o)).Reflect(w); };
      info.findMethod_ = [](Object& o, std::string_view name) {
        T& self = dynamic_cast<T&>(o);
        MethodFinder<T> finder(self, name);
        self.Reflect(finder);
        return finder.found();
      };
      info.methodNames_ = [](Object& o) {
        T& self = dynamic_cast<T&>(o);
        MethodLister lister;
        self.Reflect(lister);
        return lister.names;
      };
    } else {
      info.readObject_ = [](Object&, JsonReader&) {};
      info.writeObject_ = [](const Object&, JsonWriter&) {};
      info.findMethod_ = [](Object&, std::string_view) { return std::optional<BoundMethod>(); };
      info.methodNames_ = [](Object&) { return std::vector<std::string>(); };
    }
  } else {
    info.readRecord_ = [](void* p, JsonReader& r) { static_cast<T*>(p)->Reflect(r); };
    info.writeRecord_ = [](const void* p, JsonWriter& w) { const_cast<T*>(static_cast<const T*>(p))->Reflect(w); };
  }
}

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::RegisterAsset(std::string name) {
  static_assert(std::is_base_of_v<Asset, T>, "RegisterAsset needs a class derived from engine::Asset");
  static_assert(std::is_base_of_v<Base, T>, "the base given must be a base of the class");
  auto info = std::make_unique<TypeInfo>();
  info->name_ = std::move(name);
  info->kind_ = TypeKind::Asset;
  FillCommon<T>(*info);
  if constexpr (!std::is_same_v<Base, Asset>) info->baseType_ = std::type_index(typeid(Base));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->createAsset_ = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
  }
  return Builder<T>(*this, Add(std::move(info)));
}

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a class derived from engine::Component");
  static_assert(std::is_base_of_v<Base, T>, "the base given must be a base of the class");
  auto info = std::make_unique<TypeInfo>();
  info->name_ = std::move(name);
  info->kind_ = TypeKind::Component;
  FillCommon<T>(*info);
  if constexpr (!std::is_same_v<Base, Component>) info->baseType_ = std::type_index(typeid(Base));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->addComponent_ = [](GameObject& go) -> Component* { return go.template AddComponent<T>(); };
  }
  return Builder<T>(*this, Add(std::move(info)));
}

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::RegisterRecord(std::string name) {
  static_assert(!std::is_base_of_v<Object, T>, "assets and components have their own Register calls");
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "the base given must be a base of the class");
  static_assert(std::is_void_v<Base> || std::has_virtual_destructor_v<Base>,
                "a polymorphic record base needs a virtual destructor");
  auto info = std::make_unique<TypeInfo>();
  info->name_ = std::move(name);
  info->kind_ = TypeKind::Record;
  FillCommon<T>(*info);
  if constexpr (!std::is_void_v<Base>) {
    info->baseType_ = std::type_index(typeid(Base));
    info->toBase_ = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->createRecord_ = []() {
      return TypeInfo::RecordHandle(std::make_unique<T>().release(),
                                    [](void* p) { std::default_delete<T>()(static_cast<T*>(p)); });
    };
  }
  return Builder<T>(*this, Add(std::move(info)));
}

}  // namespace engine
