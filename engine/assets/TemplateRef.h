#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/Json.h"

namespace engine {

class Template;

// A template whose root object carries a T (a component or an interface), as content names it:
// "@templates/player". What a field such as `TemplateRef<PlayerController> player` holds; Resolver and
// Template instancing return the new root's T. A root without a T is found out when instancing.
template <class T>
class TemplateRef {
 public:
  using RootType = T;

  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  explicit TemplateRef(Template* source) : template_(source) {}
  explicit TemplateRef(AssetRef<Template> source) : template_(std::move(source)) {}

  Template* Get() const { return template_.Get(); }
  Template* operator->() const { return Get(); }
  Template& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const AssetRef<Template>& asset() const { return template_; }
  const std::string& path() const { return template_.path(); }

  template <class U>
  bool operator==(const TemplateRef<U>& other) const { return Get() == other.Get(); }

  // Content form: the template's path.
  void ReadContent(IContentContext& context, const Json& value, const std::string& path);
  Json WriteContent(IContentWriteContext& context) const;

 private:
  AssetRef<Template> template_;
};

}  // namespace engine

#include "engine/assets/Template.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

template <class T>
void TemplateRef<T>::ReadContent(IContentContext& context, const Json& value, const std::string& path) {
  JsonReader::Read(context, value, template_, path);
}

template <class T>
Json TemplateRef<T>::WriteContent(IContentWriteContext& context) const {
  return JsonWriter::Write(context, template_, "");
}

}  // namespace engine
