/*
 * Reads, writes and runs the listener lists that content attaches to UI events. Reading resolves
 * each entry's target, looks the method up by name on it, then checks that the method can take the
 * fixed argument or the value the event passes. Those checks at load are what let Invoke hand over
 * untyped pointers later. A null target is legal throughout: it is kept on reading, skipped on
 * invoking and written back as null.
 */
#include "engine/ui/PersistentCall.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeName.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using reflect_detail::Index;
using reflect_detail::Join;

// Names of argument types for messages.
std::string Describe(std::type_index type) {
  // The common types are named by hand; std::string in particular would demangle to a long
  // template name.
  if (type == std::type_index(typeid(bool))) return "bool";
  if (type == std::type_index(typeid(int))) return "int";
  if (type == std::type_index(typeid(float))) return "float";
  if (type == std::type_index(typeid(double))) return "double";
  if (type == std::type_index(typeid(std::string))) return "string";
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Null gives nullptr, a string starting with "@" gives an asset, and an object with "$ref" gives a
// tree object or one of its components. The code relies on Fail and Expected not returning: what
// follows each check uses the value without testing it again.
Object* ReadTarget(IContentContext& context, const Json& value, const std::string& path) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // A backward search from position 0 can only match there, so this tests the first character.
    if (text.rfind('@', 0) != 0) JsonReader::Expected(context, path, "an object reference or \"@asset\"", value);
    return &context.LoadAsset(text, path);
  }
  if (!value.is_object() || !value.contains("$ref") || !value["$ref"].is_string()) {
    JsonReader::Expected(context, path, "an object reference {\"$ref\": \"path\"}", value);
  }
  std::string componentName;
  std::size_t index = 0;
  // Unknown keys are errors, so a misspelt "component" is reported instead of quietly selecting
  // the object itself.
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "$ref") continue;
    if (it.key() == "component") {
      JsonReader::Read(context, it.value(), componentName, Join(path, "component"));
    } else if (it.key() == "index") {
      JsonReader::Read(context, it.value(), index, Join(path, "index"));
    } else {
      JsonReader::Fail(context, Join(path, it.key()), "unknown field");
    }
  }
  const std::string objectPath = value["$ref"].get<std::string>();
  GameObject& object = context.FindObject(objectPath, path);
  // Without "component" the target is the object itself, and "index" plays no part.
  if (componentName.empty()) return &object;
  const TypeInfo* type = context.types().Find(componentName);
  if (type == nullptr) JsonReader::Fail(context, Join(path, "component"), "unknown type " + componentName);
  std::size_t seen = 0;
  for (const auto& component : object.components()) {
    if (!type->IsInstance(*component)) continue;
    // The index counts matching components only, from 0: among Image, Button, Button, the name
    // "Button" with index 1 gives the third component.
    if (seen++ == index) return component.get();
  }
  JsonReader::Fail(context, path,
                   "object \"" + objectPath + "\" has no " + componentName +
                       (index > 0 ? " number " + std::to_string(index) : std::string()));
}

// The method's parameter type, not the JSON value, picks the variant alternative, because Invoke
// passes a bare pointer to what is stored. A 0.5 is kept as a float for a float parameter and as a
// double for a double one.
PersistentCall::Argument ReadArgument(IContentContext& context, const Json& value, std::type_index type,
                                      const std::string& path) {
  if (type == std::type_index(typeid(bool))) {
    bool v = false;
    JsonReader::Read(context, value, v, path);
    return v;
  }
  if (type == std::type_index(typeid(int))) {
    int v = 0;
    JsonReader::Read(context, value, v, path);
    return v;
  }
  if (type == std::type_index(typeid(float))) {
    float v = 0.0f;
    JsonReader::Read(context, value, v, path);
    return v;
  }
  if (type == std::type_index(typeid(double))) {
    double v = 0.0;
    JsonReader::Read(context, value, v, path);
    return v;
  }
  if (type == std::type_index(typeid(std::string))) {
    std::string v;
    JsonReader::Read(context, value, v, path);
    return v;
  }
  JsonReader::Fail(context, path, "a fixed argument of type " + Describe(type) + " is not supported");
  return {};
}

Json WriteArgument(const PersistentCall::Argument& argument) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return Json(nullptr);
        } else if constexpr (std::is_floating_point_v<V>) {
          // Float and double both take this branch, so they share the writer's number format.
          return JsonWriter::WriteFloat(static_cast<double>(v));
        } else {
          return Json(v);
        }
      },
      argument);
}

}  // namespace

PersistentCall::PersistentCall(Object* target, std::string methodName, BoundMethod method, Argument argument)
    : target_(target), methodName_(std::move(methodName)), method_(std::move(method)), argument_(std::move(argument)) {}

// A fixed argument wins over the event's value. The bound method is called without a target, so it
// already carries one; the reference must be checked first, or a call could reach a destroyed
// object.
void PersistentCall::Invoke(const void* eventArgument) const {
  if (target_.Get() == nullptr || !method_.invoke) return;
  if (!std::holds_alternative<std::monostate>(argument_)) {
    std::visit(
        [this](const auto& v) {
          // std::visit compiles this for every alternative, so the empty one needs the guard even
          // though the test above rules it out.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) method_.invoke(&v);
        },
        argument_);
  } else if (method_.TakesArgument()) {
    // The pointer carries no type. ReadList has matched the types for calls it built; code that
    // constructs a call directly must ensure the match itself.
    method_.invoke(eventArgument);
  } else {
    method_.invoke(nullptr);
  }
}

std::vector<PersistentCall> PersistentCall::ReadList(IContentContext& context, const Json& value,
                                                     const std::string& path,
                                                     std::optional<std::type_index> eventArgument) {
  if (!value.is_array()) JsonReader::Expected(context, path, "a list of listeners", value);
  std::vector<PersistentCall> calls;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string entryPath = Index(path, i);
    const Json& entry = value[i];
    if (!entry.is_object()) JsonReader::Expected(context, entryPath, "a listener object", entry);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      // "$comment" is accepted and ignored, so content can annotate a listener.
      if (it.key() != "target" && it.key() != "method" && it.key() != "argument" && it.key() != "$comment") {
        JsonReader::Fail(context, Join(entryPath, it.key()), "unknown field");
      }
    }
    if (!entry.contains("method")) JsonReader::Fail(context, entryPath, "\"method\" is missing");
    std::string methodName;
    JsonReader::Read(context, entry["method"], methodName, Join(entryPath, "method"));
    // A missing "target" is treated like an explicit null.
    Object* target =
        ReadTarget(context, entry.contains("target") ? entry["target"] : Json(nullptr), Join(entryPath, "target"));
    // With no target there is no type to search, so the method name is kept unchecked and can be
    // written back.
    if (target == nullptr) {
      // A listener whose target was removed stays in the list, inert, as the content has it.
      calls.emplace_back(nullptr, std::move(methodName), BoundMethod{});
      continue;
    }
    std::optional<BoundMethod> method = context.types().FindMethod(*target, methodName);
    if (!method) {
      // The registered name is preferred in the message; a type without one falls back to its C++
      // name.
      std::string typeName = context.types().NameOf(*target);
      if (typeName.empty()) typeName = DemangledName(typeid(*target));
      JsonReader::Fail(context, Join(entryPath, "method"), typeName + " has no bindable method \"" + methodName + "\"");
    }
    Argument argument;
    // An explicit null counts as no argument, so the event's own value is used.
    const bool hasFixed = entry.contains("argument") && !entry["argument"].is_null();
    if (hasFixed) {
      if (!method->argumentType) {
        JsonReader::Fail(context, Join(entryPath, "argument"), "method \"" + methodName + "\" takes no argument");
      }
      argument = ReadArgument(context, entry["argument"], *method->argumentType, Join(entryPath, "argument"));
    } else if (method->argumentType && (!eventArgument || *eventArgument != *method->argumentType)) {
      // Types must match exactly, as nothing converts them: an int event cannot feed a float
      // method. A method without a parameter never gets here and can listen to any event.
      JsonReader::Fail(context, Join(entryPath, "method"),
                       "method \"" + methodName + "\" takes a " + Describe(*method->argumentType) +
                           (eventArgument ? ", the event passes a " + Describe(*eventArgument)
                                          : ", the event passes none: give an \"argument\""));
    }
    calls.emplace_back(target, std::move(methodName), std::move(*method), std::move(argument));
  }
  return calls;
}

Json PersistentCall::WriteList(IContentWriteContext& context, const std::vector<PersistentCall>& calls) {
  Json list = Json::array();
  for (const PersistentCall& call : calls) {
    Json entry = Json::object();
    Object* target = call.target();
    // A target destroyed since loading also reads as nullptr here, so its listener is saved as an
    // inert entry that ReadList accepts.
    if (target == nullptr) {
      entry["target"] = nullptr;
    } else if (auto* object = dynamic_cast<GameObject*>(target)) {
      entry["target"] = JsonWriter::WriteObjectRef(context, *object, nullptr, "");
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      // A component is written as its owning object plus the component, the form ReadTarget
      // resolves.
      entry["target"] = JsonWriter::WriteObjectRef(context, component->gameObject(), component, "");
    } else if (auto* asset = dynamic_cast<Asset*>(target)) {
      entry["target"] = JsonWriter::WriteAssetPath(context, asset, "");
    } else {
      JsonWriter::Fail(context, "", "listener target of method \"" + call.methodName() + "\" has no content form");
    }
    entry["method"] = call.methodName();
    // Left out when empty, so that reading the entry back again selects the event's value.
    if (!std::holds_alternative<std::monostate>(call.argument())) entry["argument"] = WriteArgument(call.argument());
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace engine
