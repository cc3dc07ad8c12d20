#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ContentTraits.h"
#include "engine/reflect/EnumName.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Reads one JSON object into a reflected class: the Reflect visitor for loading. A missing field keeps its
// value; an unknown field (checked by Finish), a wrong type or a dangling reference is a ContentError naming
// the file and the field path. Keys "$type" and "$comment" are not fields.
class JsonReader {
 public:
  JsonReader(IContentContext& context, const Json& object, std::string path)
      : context_(context), object_(object), path_(std::move(path)) {}

  template <class T>
  void operator()(std::string_view name, T& field) {
    (*this)(name, field, {});
  }
  // Aliases: older names of the same field, accepted when the current one is absent.
  template <class T>
  void operator()(std::string_view name, T& field, std::initializer_list<std::string_view> aliases);
  template <class M>
  void Method(std::string_view, M) {}

  // ContentError for the first key no field took.
  void Finish() const;

  IContentContext& context() const { return context_; }
  const std::string& path() const { return path_; }

  // Reads `value` into `out`; `path` names it in messages.
  template <class T>
  static void Read(IContentContext& context, const Json& value, T& out, const std::string& path);
  template <class T>
  static void ReadInteger(IContentContext& context, const Json& value, T& out, const std::string& path);
  // Numbers, and "Infinity", "-Infinity", "NaN".
  static float ReadFloat(IContentContext& context, const Json& value, const std::string& path);
  // Fails on keys of `object` outside `known` ("$type" and "$comment" aside).
  static void CheckKeys(IContentContext& context, const Json& object, std::initializer_list<std::string_view> known,
                        const std::string& path);
  // Runs out.Reflect over the JSON object `object`, then checks for unknown keys.
  template <class T>
  static void ReadRecord(IContentContext& context, const Json& object, T& out, const std::string& path);
  // The registered name of T, else its C++ name without namespaces.
  template <class T>
  static std::string DisplayName(IContentContext& context) {
    const TypeInfo* info = context.types().template Find<T>();
    return info != nullptr ? info->name() : ShortTypeName(TypeName<T>());
  }
  [[noreturn]] static void Fail(IContentContext& context, const std::string& path, std::string problem) {
    throw ContentError(context.file(), path, std::move(problem));
  }
  // The component named by `typeName` (the index-th of its type) on `object`.
  static Component* FindComponent(IContentContext& context, GameObject& object, std::string_view typeName,
                                  std::size_t index, const std::string& path);
  // "expected <what>, got <json kind>".
  [[noreturn]] static void Expected(IContentContext& context, const std::string& path, std::string_view what,
                                    const Json& got) {
    Fail(context, path, "expected " + std::string(what) + ", got " + reflect_detail::Describe(got));
  }

 private:
  static Color ReadColor(IContentContext& context, const Json& value, const std::string& path);
  static AnimationCurve ReadCurve(IContentContext& context, const Json& value, const std::string& path);
  static Gradient ReadGradient(IContentContext& context, const Json& value, const std::string& path);
  static Quaternion ReadQuaternion(IContentContext& context, const Json& value, const std::string& path);
  template <int N>
  static std::array<float, N> ReadFloats(IContentContext& context, const Json& value, const std::string& path);
  template <class T>
  static void ReadInTree(IContentContext& context, const Json& value, Ref<T>& out, const std::string& path);
  template <class T>
  static T* ReadAssetTarget(IContentContext& context, const Json& value, const std::string& path);
  template <class T>
  static void ReadOwned(IContentContext& context, const Json& value, std::unique_ptr<T>& out,
                        const std::string& path);
  IContentContext& context_;
  const Json& object_;
  std::string path_;
  std::vector<std::string> consumed_;
};

template <class T>
void JsonReader::operator()(std::string_view name, T& field, std::initializer_list<std::string_view> aliases) {
  if (!object_.is_object()) return;
  const Json* found = nullptr;
  std::string_view foundName = name;
  if (auto it = object_.find(std::string(name)); it != object_.end()) found = &*it;
  for (std::string_view alias : aliases) {
    auto it = object_.find(std::string(alias));
    if (it == object_.end()) continue;
    consumed_.emplace_back(alias);
    if (found != nullptr) {
      // Appended, not concatenated: GCC 12 at -O3 reports a false -Wrestrict on literal + temporary string.
      std::string problem = "\"";
      problem.append(foundName).append("\" and its older name \"").append(alias).append("\" are both given");
      Fail(context_, reflect_detail::Join(path_, alias), std::move(problem));
    }
    found = &*it;
    foundName = alias;
  }
  consumed_.emplace_back(name);
  if (found == nullptr) return;
  Read(context_, *found, field, reflect_detail::Join(path_, foundName));
}

template <class T>
void JsonReader::ReadRecord(IContentContext& context, const Json& object, T& out, const std::string& path) {
  if (!object.is_object()) Expected(context, path, "an object", object);
  JsonReader reader(context, object, path);
  out.Reflect(reader);
  reader.Finish();
}

template <class T>
void JsonReader::Read(IContentContext& context, const Json& value, T& out, const std::string& path) {
  using namespace reflect_detail;
  if constexpr (CustomContent<T>) {
    out.ReadContent(context, value, path);
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Expected(context, path, "true or false", value);
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (value.is_string()) {
        const auto parsed = EnumFromName<T>(value.get<std::string>());
        if (!parsed) Fail(context, path, "unknown " + ShortTypeName(TypeName<T>()) + " value \"" + value.get<std::string>() + "\"");
        out = *parsed;
        return;
      }
    }
    std::underlying_type_t<T> number{};
    if (!value.is_number()) Expected(context, path, NamedEnum<T> ? "an enum name or number" : "an enum number", value);
    ReadInteger(context, value, number, path);
    out = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(context, value, out, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    // Non-finite values are written as "Infinity", "-Infinity" and "NaN".
    out = value.is_number() ? static_cast<T>(value.get<double>()) : static_cast<T>(ReadFloat(context, value, path));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Expected(context, path, "a string", value);
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    const auto f = ReadFloats<2>(context, value, path);
    out = Vector2(f[0], f[1]);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const auto f = ReadFloats<3>(context, value, path);
    out = Vector3(f[0], f[1], f[2]);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    const auto f = ReadFloats<4>(context, value, path);
    out = Vector4(f[0], f[1], f[2], f[3]);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    out = ReadQuaternion(context, value, path);
  } else if constexpr (std::is_same_v<T, Color>) {
    out = ReadColor(context, value, path);
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    out = ReadCurve(context, value, path);
  } else if constexpr (std::is_same_v<T, Gradient>) {
    out = ReadGradient(context, value, path);
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) Expected(context, path, "a list", value);
    T list;
    list.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) Read(context, value[i], list[i], Index(path, i));
    out = std::move(list);
  } else if constexpr (IsStringMap<T>::value) {
    if (!value.is_object()) Expected(context, path, "an object", value);
    T map;
    for (auto it = value.begin(); it != value.end(); ++it) Read(context, it.value(), map[it.key()], Join(path, it.key()));
    out = std::move(map);
  } else if constexpr (IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
    } else {
      typename T::value_type inner{};
      Read(context, value, inner, path);
      out = std::move(inner);
    }
  } else if constexpr (IsAssetRef<T>::value) {
    out = AssetRef<typename T::AssetType>(ReadAssetTarget<typename T::AssetType>(context, value, path));
  } else if constexpr (IsRef<T>::value) {
    using Target = std::remove_cvref_t<decltype(*out.Get())>;
    if constexpr (std::is_base_of_v<Asset, Target>) {
      out = Ref<Target>(ReadAssetTarget<Target>(context, value, path));
    } else {
      ReadInTree(context, value, out, path);
    }
  } else if constexpr (IsUniquePtr<T>::value) {
    ReadOwned(context, value, out, path);
  } else if constexpr (requires(T& t, JsonReader& r) { t.Reflect(r); }) {
    ReadRecord(context, value, out, path);
  } else {
    static_assert(!sizeof(T*), "this field type has no content form: give it a Reflect, or ReadContent/WriteContent");
  }
}

template <class T>
void JsonReader::ReadInteger(IContentContext& context, const Json& value, T& out, const std::string& path) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (!std::in_range<T>(v)) Fail(context, path, "value " + std::to_string(v) + " is out of range");
    out = static_cast<T>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (!std::in_range<T>(v)) Fail(context, path, "value " + std::to_string(v) + " is out of range");
    out = static_cast<T>(v);
  } else if (value.is_number_float()) {
    const double v = value.get<double>();
    if (std::trunc(v) != v) Fail(context, path, "expected a whole number, got " + value.dump());
    if (v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        v > static_cast<double>(std::numeric_limits<T>::max())) {
      Fail(context, path, "value " + value.dump() + " is out of range");
    }
    out = static_cast<T>(v);
  } else {
    Expected(context, path, "a whole number", value);
  }
}

template <int N>
std::array<float, N> JsonReader::ReadFloats(IContentContext& context, const Json& value, const std::string& path) {
  if (!value.is_array() || value.size() != N) {
    Expected(context, path, "a list of " + std::to_string(N) + " numbers", value);
  }
  std::array<float, N> out{};
  for (int i = 0; i < N; ++i) out[i] = ReadFloat(context, value[i], reflect_detail::Index(path, i));
  return out;
}

template <class T>
T* JsonReader::ReadAssetTarget(IContentContext& context, const Json& value, const std::string& path) {
  if (value.is_null()) return nullptr;
  if (!value.is_string() || value.get_ref<const std::string&>().rfind('@', 0) != 0) {
    Expected(context, path, "an asset reference \"@path\"", value);
  }
  Asset& asset = context.LoadAsset(value.get_ref<const std::string&>(), path);
  T* typed = dynamic_cast<T*>(&asset);
  if (typed == nullptr) {
    const std::string actual = context.types().NameOf(asset);
    Fail(context, path,
         value.get<std::string>() + " is a " + (actual.empty() ? ShortTypeName(DemangledName(typeid(asset))) : actual) +
             ", not a " + DisplayName<T>(context));
  }
  return typed;
}

template <class T>
void JsonReader::ReadInTree(IContentContext& context, const Json& value, Ref<T>& out, const std::string& path) {
  if (value.is_null()) {
    out.Reset();
    return;
  }
  if (!value.is_object() || !value.contains("$ref") || !value["$ref"].is_string()) {
    Expected(context, path, "an object reference {\"$ref\": \"path\"}", value);
  }
  std::string componentName;
  std::size_t index = 0;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "$ref") continue;
    if (it.key() == "component") {
      Read(context, it.value(), componentName, reflect_detail::Join(path, "component"));
    } else if (it.key() == "index") {
      Read(context, it.value(), index, reflect_detail::Join(path, "index"));
    } else {
      Fail(context, reflect_detail::Join(path, it.key()), "unknown field");
    }
  }
  const std::string target = value["$ref"].get<std::string>();
  GameObject& object = context.FindObject(target, path);
  if constexpr (std::is_same_v<T, GameObject>) {
    if (!componentName.empty()) Fail(context, path, "a GameObject reference names no component");
    out.Reset(&object);
  } else {
    T* found = nullptr;
    if (!componentName.empty()) {
      Component* component = FindComponent(context, object, componentName, index, path);
      found = dynamic_cast<T*>(component);
      if (found == nullptr) Fail(context, path, "component " + componentName + " is not a " + DisplayName<T>(context));
    } else {
      std::vector<T*> all = object.GetComponents<T>();
      if (index < all.size()) found = all[index];
      if (found == nullptr) Fail(context, path, "object \"" + target + "\" has no " + DisplayName<T>(context));
    }
    out.Reset(found);
  }
}

template <class T>
void JsonReader::ReadOwned(IContentContext& context, const Json& value, std::unique_ptr<T>& out,
                           const std::string& path) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  if (!value.is_object()) Expected(context, path, "an object", value);
  if constexpr (std::is_polymorphic_v<T>) {
    static_assert(std::has_virtual_destructor_v<T>, "a polymorphic record base needs a virtual destructor");
    const TypeInfo* info = nullptr;
    if (auto type = value.find("$type"); type != value.end()) {
      if (!type->is_string()) Expected(context, reflect_detail::Join(path, "$type"), "a type name", *type);
      info = context.types().Find(type->get<std::string>());
      if (info == nullptr) Fail(context, reflect_detail::Join(path, "$type"), "unknown type " + type->get<std::string>());
    } else {
      info = context.types().Find<T>();
      if (info == nullptr) Fail(context, path, "\"$type\" is missing");
    }
    std::unique_ptr<T> made = info->CreateRecord<T>();
    if (!made) {
      Fail(context, path, info->IsA(typeid(T)) ? info->name() + " cannot be created" : info->name() + " is not a " + DisplayName<T>(context));
    }
    JsonReader reader(context, value, path);
    info->ReadRecord(dynamic_cast<void*>(made.get()), reader);
    reader.Finish();
    out = std::move(made);
  } else {
    auto made = std::make_unique<T>();
    ReadRecord(context, value, *made, path);
    out = std::move(made);
  }
}

}  // namespace engine
