#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BoundMethod.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/Json.h"

namespace engine {

// One content listener of a BindableEvent: a target (an object of the tree, one of its components, or a
// data asset) and one of its reflected methods, called with the event's argument, with a fixed argument
// from content, or with none.
//
// Content form, one entry of the event's list:
//   {"target": {"$ref": "Panel/Play", "component": "PlayLevelButton"}, "method": "Pressed"}
//   {"target": {"$ref": "Panel"}, "method": "SetVolume", "argument": 0.5}     fixed argument
//   {"target": "@audio/mixer", "method": "Mute"}                              a data asset
// "index" picks the nth component of that type. A fixed argument may be a bool, an int, a float or a string.
class PersistentCall {
 public:
  using Argument = std::variant<std::monostate, bool, int, float, double, std::string>;

  PersistentCall(Object* target, std::string methodName, BoundMethod method, Argument argument = {});

  // nullptr once the target is destroyed (the call is then skipped).
  Object* target() const { return target_.Get(); }
  const std::string& methodName() const { return methodName_; }
  const Argument& argument() const { return argument_; }

  // `eventArgument` points at the event's argument (nullptr for an event without one).
  void Invoke(const void* eventArgument) const;

  // Reads a listener list. `eventArgument` is the type the event passes (none for no argument); a method
  // that cannot take it is a ContentError, as are unknown targets and methods.
  static std::vector<PersistentCall> ReadList(IContentContext& context, const Json& value, const std::string& path,
                                              std::optional<std::type_index> eventArgument);
  static Json WriteList(IContentWriteContext& context, const std::vector<PersistentCall>& calls);

 private:
  Ref<Object> target_;
  std::string methodName_;
  BoundMethod method_;
  Argument argument_;
};

}  // namespace engine
