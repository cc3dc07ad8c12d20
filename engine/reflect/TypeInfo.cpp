/*
 * Answers questions about a registered class by walking its chain of bases, and forwards creation
 * and method lookup to callables stored at registration. Each step up the chain looks the base up
 * in the owning registry by C++ type, so a base may be registered after its subclass.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

const TypeInfo* TypeInfo::base() const {
  if (!baseType_ || owner_ == nullptr) return nullptr;
  return owner_->Find(*baseType_);
}

bool TypeInfo::IsA(const TypeInfo& other) const { return IsA(other.type()); }

bool TypeInfo::IsA(std::type_index other) const {
  for (const TypeInfo* info = this; info != nullptr; info = info->base()) {
    if (info->type_ == other) return true;
    // A base that is not registered still counts as a base.
    if (info->baseType_ && *info->baseType_ == other) return true;
  }
  return false;
}

bool TypeInfo::CanCreate() const {
  switch (kind_) {
    case TypeKind::Asset:
      return static_cast<bool>(createAsset_);
    case TypeKind::Component:
      return static_cast<bool>(addComponent_);
    case TypeKind::Record:
      return static_cast<bool>(createRecord_);
  }
  return false;
}

std::unique_ptr<Asset> TypeInfo::CreateAsset() const {
  // The kind is tested as well as the factory, so asking for the wrong sort of object yields
  // nullptr.
  if (kind_ != TypeKind::Asset || !createAsset_) return nullptr;
  return createAsset_();
}

Component* TypeInfo::AddComponent(GameObject& object) const {
  if (kind_ != TypeKind::Component || !addComponent_) return nullptr;
  return addComponent_(object);
}

bool TypeInfo::DerivesFrom(std::type_index target) const {
  // Records convert along registered bases only: each step needs its pointer adjustment.
  for (const TypeInfo* info = this; info != nullptr;) {
    if (info->type_ == target) return true;
    // Upcast calls toBase_ and reads baseType_ unchecked, so it may run only after this walk has
    // returned true for the same target.
    if (!info->baseType_ || !info->toBase_) return false;
    // The direct base matches even if unregistered, because toBase_ already knows how to reach it.
    if (*info->baseType_ == target) return true;
    info = info->base();
  }
  return false;
}

void* TypeInfo::Upcast(void* self, std::type_index target) const {
  const TypeInfo* info = this;
  while (info != nullptr && info->type_ != target) {
    // The pointer is converted before the base is compared, so it always matches the type just
    // reached. With C deriving from B and B from A, target A takes two rounds: C* to B*, then B*
    // to A*.
    self = info->toBase_(self);
    if (*info->baseType_ == target) return self;
    info = info->base();
  }
  return self;
}

std::optional<BoundMethod> TypeInfo::FindMethod(Object& target, std::string_view method) const {
  // Records have no findMethod_, since registration fills it only for classes derived from Object.
  if (!findMethod_) return std::nullopt;
  return findMethod_(target, method);
}

std::vector<std::string> TypeInfo::MethodNames(Object& target) const {
  if (!methodNames_) return {};
  return methodNames_(target);
}

}  // namespace engine
