#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/JsonFwd.h"

namespace engine {

// What every TemplateRef<T> holds, whatever its T: the template, and its content form (the template's path).
// Not templated, so reading and writing it live in a source file and this header stays light.
class TemplateReference {
 public:
  Template* Get() const { return template_.Get(); }
  Template* operator->() const { return Get(); }
  Template& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const AssetRef<Template>& asset() const { return template_; }
  const std::string& path() const { return template_.path(); }

  void ReadContent(IContentContext& context, const Json& value, const FieldPath& path);
  Json WriteContent(IContentWriteContext& context) const;

 protected:
  TemplateReference() = default;
  explicit TemplateReference(AssetRef<Template> source) : template_(std::move(source)) {}

  AssetRef<Template> template_;
};

// A template whose root object carries a T (a component or an interface), as content names it:
// "@templates/player". What a field such as `TemplateRef<PlayerController> player` holds; Resolver and
// Template instancing return the new root's T. A root without a T is found out when instancing.
template <class T>
class TemplateRef : public TemplateReference {
 public:
  using RootType = T;

  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  explicit TemplateRef(Template* source) : TemplateReference(AssetRef<Template>(source)) {}
  explicit TemplateRef(AssetRef<Template> source) : TemplateReference(std::move(source)) {}

  template <class U>
  bool operator==(const TemplateRef<U>& other) const {
    return Get() == other.Get();
  }
};

}  // namespace engine
