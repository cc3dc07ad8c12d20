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

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ContentTraits.h"
#include "engine/reflect/EnumName.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeName.h"

namespace engine {

// Reads one JSON object into a reflected class: the Reflect visitor for loading. A missing field keeps its
// value; an unknown field (checked by Finish), a wrong type or a dangling reference is a ContentError naming
// the file and the field path. Keys "$type" and "$comment" are not fields.
//
// Reading costs no allocation of its own when nothing is wrong: fields are found by a cursor that follows
// the file's key order (Reflect order, as written), what was read is one bit per key, and paths are
// FieldPath links on the stack, spelled out only for a message.
class JsonReader {
 public:
  JsonReader(IContentContext& context, const Json& object, std::string path);
  JsonReader(IContentContext& context, const Json& object, const FieldPath& path);
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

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
  // The object's path as text, for messages.
  std::string path() const { return path_.str(); }
  const FieldPath& fieldPath() const { return path_; }

  // Reads `value` into `out`; `path` names it in messages.
  template <class T>
  static void Read(IContentContext& context, const Json& value, T& out, const FieldPath& path);
  template <class T>
  static void Read(IContentContext& context, const Json& value, T& out, const std::string& path) {
    Read(context, value, out, FieldPath(path));
  }
  // Exact for every integer type and every number: a value the type cannot hold is a ContentError.
  template <class T>
  static void ReadInteger(IContentContext& context, const Json& value, T& out, const FieldPath& path);
  template <class T>
  static void ReadInteger(IContentContext& context, const Json& value, T& out, const std::string& path) {
    ReadInteger(context, value, out, FieldPath(path));
  }
  // Numbers, and "Infinity", "-Infinity", "NaN". A finite number beyond a float's range is a ContentError.
  static float ReadFloat(IContentContext& context, const Json& value, const FieldPath& path);
  static float ReadFloat(IContentContext& context, const Json& value, const std::string& path) {
    return ReadFloat(context, value, FieldPath(path));
  }
  static double ReadDouble(IContentContext& context, const Json& value, const FieldPath& path);
  // A float, Vector2/3/4 or Quaternion whose every number must be finite (positions, physics settings):
  // "NaN" and "Infinity" are ContentErrors.
  template <class T>
  static void ReadFinite(IContentContext& context, const Json& value, T& out, const FieldPath& path);
  // Fails on keys of `object` outside `known` ("$type" and "$comment" aside).
  static void CheckKeys(IContentContext& context, const Json& object, std::initializer_list<std::string_view> known,
                        const FieldPath& path);
  static void CheckKeys(IContentContext& context, const Json& object, std::initializer_list<std::string_view> known,
                        const std::string& path) {
    CheckKeys(context, object, known, FieldPath(path));
  }
  // Runs out.Reflect over the JSON object `object`, then checks for unknown keys.
  template <class T>
  static void ReadRecord(IContentContext& context, const Json& object, T& out, const FieldPath& path);
  template <class T>
  static void ReadRecord(IContentContext& context, const Json& object, T& out, const std::string& path) {
    ReadRecord(context, object, out, FieldPath(path));
  }
  // The registered name of T, else its C++ name without namespaces.
  template <class T>
  static std::string DisplayName(IContentContext& context) {
    const TypeInfo* info = FindType(context, typeid(T));
    return info != nullptr ? info->name() : ShortTypeName(TypeName<T>());
  }
  [[noreturn]] static void Fail(IContentContext& context, const std::string& path, std::string problem);
  [[noreturn]] static void Fail(IContentContext& context, const FieldPath& path, std::string problem);
  // The component named by `typeName` (the index-th of its type) on `object`.
  static Component* FindComponent(IContentContext& context, GameObject& object, std::string_view typeName,
                                  std::size_t index, const FieldPath& path);
  static Component* FindComponent(IContentContext& context, GameObject& object, std::string_view typeName,
                                  std::size_t index, const std::string& path) {
    return FindComponent(context, object, typeName, index, FieldPath(path));
  }
  // "expected <what>, got <json kind>".
  [[noreturn]] static void Expected(IContentContext& context, const std::string& path, std::string_view what,
                                    const Json& got);
  [[noreturn]] static void Expected(IContentContext& context, const FieldPath& path, std::string_view what,
                                    const Json& got);

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The context's registrations, by name or alias and by C++ type; nullptr when not registered.
  static const TypeInfo* FindType(IContentContext& context, std::string_view name);
  static const TypeInfo* FindType(IContentContext& context, std::type_index type);
  // "" when unregistered.
  static std::string RegisteredName(IContentContext& context, const Object& object);

  // The index of the member called `name`, marked as read; kNone when there is none.
  std::size_t Take(std::string_view name);
  [[noreturn]] void FailBothNames(std::string_view name, std::string_view alias) const;
  // Where reading recurses (records, lists, maps): text is refused past kMaxJsonDepth before it is parsed,
  // and JSON made in code or reached through references is held to the same limit here.
  static void CheckDepth(IContentContext& context, const FieldPath& path) {
    if (context.nesting() + path.depth() > kMaxJsonDepth) FailTooDeep(context, path);
  }
  [[noreturn]] static void FailTooDeep(IContentContext& context, const FieldPath& path);
  [[noreturn]] static void FailOutOfRange(IContentContext& context, const FieldPath& path, const Json& value);
  [[noreturn]] static void FailNotWhole(IContentContext& context, const FieldPath& path, const Json& value);
  [[noreturn]] static void FailUnknownEnum(IContentContext& context, const FieldPath& path, std::string_view type,
                                           const std::string& name);
  static void CheckFinite(IContentContext& context, const Json& value, const FieldPath& path);

  static Color ReadColor(IContentContext& context, const Json& value, const FieldPath& path);
  static AnimationCurve ReadCurve(IContentContext& context, const Json& value, const FieldPath& path);
  static Gradient ReadGradient(IContentContext& context, const Json& value, const FieldPath& path);
  static Quaternion ReadQuaternion(IContentContext& context, const Json& value, const FieldPath& path);
  template <int N>
  static std::array<float, N> ReadFloats(IContentContext& context, const Json& value, const FieldPath& path);
  template <class T>
  static void ReadInTree(IContentContext& context, const Json& value, Ref<T>& out, const FieldPath& path);
  template <class T>
  static T* ReadAssetTarget(IContentContext& context, const Json& value, const FieldPath& path);
  template <class T>
  static void ReadOwned(IContentContext& context, const Json& value, std::unique_ptr<T>& out, const FieldPath& path);

  IContentContext& context_;
  const Json::object_t* members_ = nullptr;  // null when the JSON read is not an object
  std::string text_;                         // a path given as text, which path_ refers to
  FieldPath path_;
  std::size_t cursor_ = 0;                // where the next field is looked for first
  std::uint64_t taken_ = 0;               // members read, one bit each: the first 64
  std::vector<std::uint64_t> takenMore_;  // and the rest, for larger objects
};

template <class T>
void JsonReader::operator()(std::string_view name, T& field, std::initializer_list<std::string_view> aliases) {
  if (members_ == nullptr) return;
  std::size_t found = Take(name);
  std::string_view foundName = name;
  for (std::string_view alias : aliases) {
    const std::size_t at = Take(alias);
    if (at == kNone) continue;
    if (found != kNone) FailBothNames(foundName, alias);
    found = at;
    foundName = alias;
  }
  if (found == kNone) return;
  Read(context_, members_->begin()[found].second, field, FieldPath(path_, foundName));
}

template <class T>
void JsonReader::ReadRecord(IContentContext& context, const Json& object, T& out, const FieldPath& path) {
  CheckDepth(context, path);
  if (!object.is_object()) Expected(context, path, "an object", object);
  JsonReader reader(context, object, path);
  out.Reflect(reader);
  reader.Finish();
}

template <class T>
void JsonReader::Read(IContentContext& context, const Json& value, T& out, const FieldPath& path) {
  using namespace reflect_detail;
  if constexpr (CustomContent<T>) {
    if constexpr (requires { out.ReadContent(context, value, path); }) {
      out.ReadContent(context, value, path);
    } else {
      out.ReadContent(context, value, path.str());
    }
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Expected(context, path, "true or false", value);
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        const auto parsed = EnumFromName<T>(name);
        if (!parsed) FailUnknownEnum(context, path, ShortTypeName(TypeName<T>()), name);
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
  } else if constexpr (std::is_same_v<T, float>) {
    out = ReadFloat(context, value, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(ReadDouble(context, value, path));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Expected(context, path, "a string", value);
    out = value.get_ref<const std::string&>();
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
  } else if constexpr (SpecializationOf<T, std::vector>) {
    CheckDepth(context, path);
    if (!value.is_array()) Expected(context, path, "a list", value);
    const auto& items = value.get_ref<const Json::array_t&>();
    T list;
    list.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) Read(context, items[i], list[i], FieldPath(path, i));
    out = std::move(list);
  } else if constexpr (IsStringMap<T>::value) {
    CheckDepth(context, path);
    if (!value.is_object()) Expected(context, path, "an object", value);
    T map;
    for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
      Read(context, item, map[key], FieldPath(path, key));
    }
    out = std::move(map);
  } else if constexpr (SpecializationOf<T, std::optional>) {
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
  } else if constexpr (SpecializationOf<T, std::unique_ptr>) {
    ReadOwned(context, value, out, path);
  } else if constexpr (ReflectsWith<T, JsonReader>) {
    ReadRecord(context, value, out, path);
  } else {
    static_assert(!sizeof(T*), "this field type has no content form: give it a Reflect, or ReadContent/WriteContent");
  }
}

template <class T>
void JsonReader::ReadInteger(IContentContext& context, const Json& value, T& out, const FieldPath& path) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (!std::in_range<T>(v)) FailOutOfRange(context, path, value);
    out = static_cast<T>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (!std::in_range<T>(v)) FailOutOfRange(context, path, value);
    out = static_cast<T>(v);
  } else if (value.is_number_float()) {
    const double v = value.get<double>();
    if (std::trunc(v) != v) FailNotWhole(context, path, value);
    // Both bounds are exact as doubles: lowest() is 0 or -2^digits, and max() + 1 is 2^digits. (max() itself
    // is not: for 64 bits it rounds up to 2^64, which would let 2^64 through.)
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double pastMax = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    if (!(v >= lowest && v < pastMax)) FailOutOfRange(context, path, value);
    out = static_cast<T>(v);
  } else {
    Expected(context, path, "a whole number", value);
  }
}

template <class T>
void JsonReader::ReadFinite(IContentContext& context, const Json& value, T& out, const FieldPath& path) {
  CheckFinite(context, value, path);
  Read(context, value, out, path);
}

template <int N>
std::array<float, N> JsonReader::ReadFloats(IContentContext& context, const Json& value, const FieldPath& path) {
  if (!value.is_array() || value.size() != N) {
    Expected(context, path, "a list of " + std::to_string(N) + " numbers", value);
  }
  const auto& items = value.get_ref<const Json::array_t&>();
  std::array<float, N> out{};
  for (int i = 0; i < N; ++i) {
    out[i] = ReadFloat(context, items[i], FieldPath(path, static_cast<std::size_t>(i)));
  }
  return out;
}

template <class T>
T* JsonReader::ReadAssetTarget(IContentContext& context, const Json& value, const FieldPath& path) {
  if (value.is_null()) return nullptr;
  if (!value.is_string() || value.get_ref<const std::string&>().rfind('@', 0) != 0) {
    Expected(context, path, "an asset reference \"@path\"", value);
  }
  const auto& reference = value.get_ref<const std::string&>();
  Asset& asset = context.LoadReferenced(reference, path);
  T* typed = dynamic_cast<T*>(&asset);
  if (typed == nullptr) {
    const std::string actual = RegisteredName(context, asset);
    Fail(context, path,
         reference + " is a " + (actual.empty() ? ShortTypeName(DemangledName(typeid(asset))) : actual) + ", not a " +
             DisplayName<T>(context));
  }
  return typed;
}

template <class T>
void JsonReader::ReadInTree(IContentContext& context, const Json& value, Ref<T>& out, const FieldPath& path) {
  if (value.is_null()) {
    out.Reset();
    return;
  }
  const Json* target = nullptr;
  if (value.is_object()) {
    if (auto it = value.find("$ref"); it != value.end() && it->is_string()) target = &*it;
  }
  if (target == nullptr) Expected(context, path, "an object reference {\"$ref\": \"path\"}", value);
  std::string componentName;
  std::size_t index = 0;
  for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
    if (key == "$ref") continue;
    if (key == "component") {
      Read(context, item, componentName, FieldPath(path, "component"));
    } else if (key == "index") {
      Read(context, item, index, FieldPath(path, "index"));
    } else {
      Fail(context, FieldPath(path, key), "unknown field");
    }
  }
  const auto& targetPath = target->get_ref<const std::string&>();
  GameObject& object = context.FindObject(targetPath, path.str());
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
      if (found == nullptr) Fail(context, path, "object \"" + targetPath + "\" has no " + DisplayName<T>(context));
    }
    out.Reset(found);
  }
}

template <class T>
void JsonReader::ReadOwned(IContentContext& context, const Json& value, std::unique_ptr<T>& out,
                           const FieldPath& path) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  CheckDepth(context, path);
  if (!value.is_object()) Expected(context, path, "an object", value);
  if constexpr (std::is_polymorphic_v<T>) {
    static_assert(std::has_virtual_destructor_v<T>, "a polymorphic record base needs a virtual destructor");
    const TypeInfo* info = nullptr;
    if (auto type = value.find("$type"); type != value.end()) {
      if (!type->is_string()) Expected(context, FieldPath(path, "$type"), "a type name", *type);
      const auto& typeName = type->get_ref<const std::string&>();
      info = FindType(context, typeName);
      if (info == nullptr) Fail(context, FieldPath(path, "$type"), "unknown type " + typeName);
    } else {
      info = FindType(context, typeid(T));
      if (info == nullptr) Fail(context, path, "\"$type\" is missing");
    }
    std::unique_ptr<T> made = info->CreateRecord<T>();
    if (!made) {
      Fail(context, path,
           info->IsA(typeid(T)) ? info->name() + " cannot be created"
                                : info->name() + " is not a " + DisplayName<T>(context));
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
