#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/reflect/BoundMethod.h"
#include "engine/reflect/Fwd.h"

namespace engine {

enum class TypeKind {
  Asset,      // a data asset: one file, created by the AssetDatabase
  Component,  // added to objects by templates and scenes
  Record,     // a polymorphic nested value, held by std::unique_ptr<Base> fields
};

// What the registry knows about one registered class. Made by TypeRegistry::Register*; read-only afterwards.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  // Older names accepted in "$type".
  const std::vector<std::string>& aliases() const { return aliases_; }
  TypeKind kind() const { return kind_; }
  std::type_index type() const { return type_; }
  // The registered direct base, or nullptr at the root of a registered hierarchy.
  const TypeInfo* base() const;
  // This type or one of its registered bases.
  bool IsA(const TypeInfo& other) const;
  bool IsA(std::type_index other) const;
  // False for abstract classes and classes registered only as bases.
  bool CanCreate() const;

  // Whether `object`'s dynamic type is this type or derives from it (C++ inheritance, registered or not).
  bool IsInstance(const Object& object) const { return isInstance_ && isInstance_(object); }

  // kind() == Asset.
  std::unique_ptr<Asset> CreateAsset() const;
  // kind() == Component: adds a new instance to `object` and returns it.
  Component* AddComponent(GameObject& object) const;
  // kind() == Record: a new instance held as T (T must be this type or a registered base of it);
  // nullptr when it is not a T or cannot be created.
  template <class T>
  std::unique_ptr<T> CreateRecord() const;

  // Runs the class's Reflect over `target` (an Asset or Component of this type).
  void Read(Object& target, JsonReader& reader) const { readObject_(target, reader); }
  void Write(const Object& target, JsonWriter& writer) const { writeObject_(target, writer); }
  // The same for records; `mostDerived` is dynamic_cast<void*>(record).
  void ReadRecord(void* mostDerived, JsonReader& reader) const { readRecord_(mostDerived, reader); }
  void WriteRecord(const void* mostDerived, JsonWriter& writer) const { writeRecord_(mostDerived, writer); }

  // A method listed with v.Method(name, &T::M), bound to `target`; empty when there is none.
  std::optional<BoundMethod> FindMethod(Object& target, std::string_view method) const;
  std::vector<std::string> MethodNames(Object& target) const;

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;

  using RecordHandle = std::unique_ptr<void, void (*)(void*)>;

  bool DerivesFrom(std::type_index target) const;
  void* Upcast(void* self, std::type_index target) const;

  const TypeRegistry* owner_ = nullptr;
  std::string name_;
  std::vector<std::string> aliases_;
  TypeKind kind_ = TypeKind::Record;
  std::type_index type_ = typeid(void);
  std::optional<std::type_index> baseType_;
  std::function<void*(void*)> toBase_;  // records: this type's pointer to its base's, both as void*
  std::function<bool(const Object&)> isInstance_;
  std::function<std::unique_ptr<Asset>()> createAsset_;
  std::function<Component*(GameObject&)> addComponent_;
  std::function<RecordHandle()> createRecord_;
  std::function<void(Object&, JsonReader&)> readObject_;
  std::function<void(const Object&, JsonWriter&)> writeObject_;
  std::function<void(void*, JsonReader&)> readRecord_;
  std::function<void(const void*, JsonWriter&)> writeRecord_;
  std::function<std::optional<BoundMethod>(Object&, std::string_view)> findMethod_;
  std::function<std::vector<std::string>(Object&)> methodNames_;
};

template <class T>
std::unique_ptr<T> TypeInfo::CreateRecord() const {
  const std::type_index target(typeid(T));
  if (kind_ != TypeKind::Record || !createRecord_ || !DerivesFrom(target)) return nullptr;
  RecordHandle handle = createRecord_();
  if (!handle) return nullptr;
  void* cast = Upcast(handle.get(), target);
  handle.release();
  return std::unique_ptr<T>(static_cast<T*>(cast));
}

}  // namespace engine
