/*
 * Turns C++ values into Json by choosing a form from the static type. Write handles one value; for
 * a reflected record it goes through WriteRecord, which hands a fresh JsonWriter to the value's
 * Reflect. Reflect calls the writer once per field, and each call runs Write again with a longer
 * path, so nested data is written by recursion. The path serves only error messages. The forms
 * mirror the branches of JsonReader::Read, so a change to one side needs the same change on the
 * other.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ContentTraits.h"
#include "engine/reflect/EnumName.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeName.h"

namespace engine {

// Writes a reflected class as one JSON object, every field under its current name: the Reflect visitor for
// saving (tools, round trips). A value with no content form in this context (an asset made in code, an
// object outside the tree) is a ContentError.
class JsonWriter {
 public:
  JsonWriter(IContentWriteContext& context, std::string path) : context_(context), path_(std::move(path)) {}

  template <class T>
  void operator()(std::string_view name, T& field) {
    // Assigns by key, so a name visited twice keeps the later value.
    object_[std::string(name)] = Write(context_, field, reflect_detail::Join(path_, name));
  }
  // The aliases are dropped: a field loaded under an older name is saved under its current one.
  template <class T>
  void operator()(std::string_view name, T& field, std::initializer_list<std::string_view>) {
    (*this)(name, field);
  }
  // Methods hold no data to save; the empty body lets one Reflect that also lists methods serve
  // this visitor.
  template <class M>
  void Method(std::string_view, M) {}

  // Refers to the writer's own object, so it is valid only while the writer lives.
  Json& object() { return object_; }
  IContentWriteContext& context() const { return context_; }

  template <class T>
  static Json Write(IContentWriteContext& context, const T& value, const std::string& path);
  template <class T>
  static Json WriteRecord(IContentWriteContext& context, const T& value, const std::string& path) {
    JsonWriter writer(context, path);
    // Reflect is called on a non-const object because loading fills fields through the same
    // function. This visitor only reads them, and a Reflect must not change the value itself,
    // since callers pass it as const.
    const_cast<T&>(value).Reflect(writer);
    // A member of a local is not moved implicitly, so without std::move the whole JSON tree would
    // be copied.
    return std::move(writer.object_);
  }
  [[noreturn]] static void Fail(IContentWriteContext& context, const std::string& path, std::string problem) {
    throw ContentError(context.file(), path, std::move(problem));
  }

  static Json WriteFloat(double value);
  static Json WriteColor(const Color& value);
  static Json WriteCurve(const AnimationCurve& value);
  static Json WriteGradient(const Gradient& value);
  static Json WriteAssetPath(IContentWriteContext& context, const Asset* asset, const std::string& path);
  static Json WriteObjectRef(IContentWriteContext& context, const GameObject& object, const Component* component,
                             const std::string& path);

 private:
  // The context's registration of a C++ type; nullptr when not registered.
  static const TypeInfo* FindType(IContentWriteContext& context, std::type_index type);

  // Held by reference: the context must outlive the writer.
  IContentWriteContext& context_;
  std::string path_;
  // Starts as an object rather than null, so a record with no fields is written as {}, which
  // JsonReader::ReadRecord accepts.
  Json object_ = Json::object();
};

// The first matching branch wins. Custom content comes first so that a type's own form overrides
// the built-in ones, and plain reflection comes last so that types with a special form keep it.
template <class T>
Json JsonWriter::Write(IContentWriteContext& context, const T& value, const std::string& path) {
  using namespace reflect_detail;
  if constexpr (CustomContent<T>) {
    return value.WriteContent(context);
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      // A value without a name, such as a combination of flags, falls through to its number, which
      // the reader also accepts.
      if (auto name = EnumToName(value)) return Json(std::string(*name));
    }
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    // A float widens to double exactly: 0.1f becomes 0.10000000149011612, which converts back to
    // the same float.
    return WriteFloat(value);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    return Json::array({WriteFloat(value.x), WriteFloat(value.y)});
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return Json::array({WriteFloat(value.x), WriteFloat(value.y), WriteFloat(value.z)});
  } else if constexpr (std::is_same_v<T, Vector4>) {
    return Json::array({WriteFloat(value.x), WriteFloat(value.y), WriteFloat(value.z), WriteFloat(value.w)});
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return Json::array({WriteFloat(value.x), WriteFloat(value.y), WriteFloat(value.z), WriteFloat(value.w)});
  } else if constexpr (std::is_same_v<T, Color>) {
    return WriteColor(value);
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    return WriteCurve(value);
  } else if constexpr (std::is_same_v<T, Gradient>) {
    return WriteGradient(value);
  } else if constexpr (SpecializationOf<T, std::vector>) {
    Json list = Json::array();
    for (std::size_t i = 0; i < value.size(); ++i) list.push_back(Write(context, value[i], Index(path, i)));
    return list;
  } else if constexpr (IsStringMap<T>::value) {
    Json map = Json::object();
    for (const auto& [key, item] : value) map[key] = Write(context, item, Join(path, key));
    return map;
  } else if constexpr (SpecializationOf<T, std::optional>) {
    // An optional adds no level of its own, so the path is passed on unchanged; null is what the
    // reader turns back into an empty optional.
    return value ? Write(context, *value, path) : Json(nullptr);
  } else if constexpr (IsAssetRef<T>::value) {
    return WriteAssetPath(context, dynamic_cast<const Asset*>(value.Get()), path);
  } else if constexpr (IsRef<T>::value) {
    using Target = std::remove_cvref_t<decltype(*value.Get())>;
    if (!value) return Json(nullptr);
    if constexpr (std::is_base_of_v<Asset, Target>) {
      return WriteAssetPath(context, value.Get(), path);
    } else if constexpr (std::is_same_v<Target, GameObject>) {
      return WriteObjectRef(context, *value.Get(), nullptr, path);
    } else {
      // Target may be a type other than Component, so the cast finds the component behind it;
      // JsonReader::ReadInTree casts the other way.
      const auto* component = dynamic_cast<const Component*>(value.Get());
      if (component == nullptr) Fail(context, path, "the reference is not to a component");
      return WriteObjectRef(context, component->gameObject(), component, path);
    }
  } else if constexpr (SpecializationOf<T, std::unique_ptr>) {
    using Target = typename T::element_type;
    // Must precede the typeid below, which throws std::bad_typeid when a null pointer to a
    // polymorphic type is dereferenced.
    if (!value) return Json(nullptr);
    if constexpr (std::is_polymorphic_v<Target>) {
      // typeid of the pointed-to object gives its dynamic type, so a derived record held through a
      // base pointer is saved as the derived type, and "$type" tells the reader which one to
      // create.
      const TypeInfo* info = FindType(context, typeid(*value));
      if (info == nullptr) Fail(context, path, DemangledName(typeid(*value)) + " is not a registered type");
      JsonWriter writer(context, path);
      writer.object_["$type"] = info->name();
      // The cast to void* yields the address of the most derived object, which can differ from the
      // base pointer under multiple inheritance. WriteRecord receives no static type, so it needs
      // that address.
      info->WriteRecord(dynamic_cast<const void*>(value.get()), writer);
      return std::move(writer.object_);
    } else {
      return WriteRecord(context, *value, path);
    }
  } else if constexpr (ReflectsWith<T, JsonWriter>) {
    return WriteRecord(context, value, path);
  } else {
    // The condition depends on T, so the assertion fires only when this branch is instantiated.
    static_assert(!sizeof(T*), "this field type has no content form: give it a Reflect, or ReadContent/WriteContent");
  }
}

}  // namespace engine
