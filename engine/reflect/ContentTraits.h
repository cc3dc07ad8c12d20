#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/JsonFwd.h"

namespace engine {

namespace reflect_detail {

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

// "JSON key, already joined to its parent": "levels[2].value".
inline std::string Join(const std::string& path, std::string_view name) {
  if (path.empty()) return std::string(name);
  return path + "." + std::string(name);
}
inline std::string Index(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

const char* Describe(const Json& value);

}  // namespace reflect_detail

// Types with a JSON form of their own (BindableEvent, TemplateRef, SceneReference, ...) provide both
//   void ReadContent(IContentContext& context, const Json& value, const FieldPath& path);
//   Json WriteContent(IContentWriteContext& context) const;
// (ReadContent may take the path as `const std::string&` instead; it is then spelled out for every read.)
template <class T>
concept CustomContent = requires(T& t, IContentContext& c, const Json& j, const FieldPath& p) {
  t.ReadContent(c, j, p);
}
|| requires(T& t, IContentContext& c, const Json& j, const std::string& p) { t.ReadContent(c, j, p); };

}  // namespace engine
