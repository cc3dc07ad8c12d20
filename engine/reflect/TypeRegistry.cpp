/*
 * Owns the TypeInfo entries and indexes them by name and by C++ type. Names and aliases share one
 * map, so an alias can clash with another type's name. Lookups for a live object use its exact
 * dynamic type: an instance of an unregistered subclass is not found even when its base is
 * registered.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Assert.h"

namespace engine {

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // Types register once, at start-up, from code: a clash is a bug in that code.
  REDOUBT_ASSERT(!info->name_.empty(), "a content type needs a name");
  REDOUBT_ASSERT(!byName_.contains(info->name_), "content type \"" + info->name_ + "\" is registered twice");
  REDOUBT_ASSERT(
      !byType_.contains(info->type_),
      "C++ type " + DemangledName(info->type_) + " is registered twice, the second time as \"" + info->name_ + "\"");
  // TypeInfo::base() returns nullptr until the owner is set.
  info->owner_ = this;
  // Taken before the move below. The entry stays at its heap address while types_ grows, so the
  // pointers in both maps and the returned reference remain valid.
  TypeInfo& ref = *info;
  byName_.emplace(ref.name_, &ref);
  byType_.emplace(ref.type_, &ref);
  types_.push_back(std::move(info));
  return ref;
}

void TypeRegistry::AddAlias(TypeInfo& info, std::string alias) {
  REDOUBT_ASSERT(!byName_.contains(alias), "content type name \"" + alias + "\" is registered twice");
  // The map copies the alias here; the next line moves from it, so the order matters.
  byName_.emplace(alias, &info);
  info.aliases_.push_back(std::move(alias));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindDynamic(const Object& object) const { return Find(std::type_index(typeid(object))); }

std::string TypeRegistry::NameOf(const Object& object) const {
  const TypeInfo* info = FindDynamic(object);
  return info ? info->name() : std::string();
}

std::optional<BoundMethod> TypeRegistry::FindMethod(Object& target, std::string_view method) const {
  const TypeInfo* info = FindDynamic(target);
  if (info == nullptr) return std::nullopt;
  return info->FindMethod(target, method);
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
  std::vector<const TypeInfo*> out;
  out.reserve(types_.size());
  // Entries come out in registration order, and aliases add none.
  for (const auto& info : types_) out.push_back(info.get());
  return out;
}

}  // namespace engine
