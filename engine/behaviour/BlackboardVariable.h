#pragma once

#include <string>
#include <utility>

#include "engine/behaviour/Blackboard.h"

namespace engine {

class JsonReader;
class JsonWriter;

// A node's reference to a variable of its agent's blackboard, or a value of its own when it is not linked:
//
//   BlackboardVariable<Ref<GatheringSpot>> GatheringSpot;   // content: "GatheringSpot": "Spot"
//   BlackboardVariable<float> seconds{2.0f};                // content: "seconds": 1.5, or "seconds": "Wait"
//
// In content a string links the variable by name; a number or bool is the node's own value (null for no
// object). The runtime links every variable of a graph to the agent's blackboard before the graph runs; a
// name the blackboard lacks, or of another kind, is a content error when the graph loads.
template <BlackboardValue T>
class BlackboardVariable {
 public:
  BlackboardVariable() = default;
  // An unlinked variable with its own value.
  BlackboardVariable(T value) : local_(std::move(value)) {}
  // A variable linked to the blackboard variable `name` (graphs built in code).
  static BlackboardVariable Linked(std::string name) {
    BlackboardVariable variable;
    variable.name_ = std::move(name);
    return variable;
  }

  const std::string& name() const { return name_; }
  bool isLinked() const { return !name_.empty(); }
  bool isBound() const { return slot_ != nullptr; }

  // Linked but not bound (no blackboard yet): the empty value.
  T Value() const {
    if (slot_ != nullptr) return Blackboard::Read<T>(*slot_);
    return isLinked() ? T{} : local_;
  }
  // Linked but not bound: ignored.
  void SetValue(const T& value) {
    if (slot_ != nullptr) {
      Blackboard::Write(*slot_, value);
    } else if (!isLinked()) {
      local_ = value;
    }
  }
  // An object variable with no live target. Numbers and bools are never empty.
  bool IsEmpty() const {
    if constexpr (Blackboard::TypeFor<T>() == BlackboardType::Object) {
      return !Value();
    } else {
      return false;
    }
  }
  // Back to the empty value: none, 0 or false.
  void Clear() {
    if (slot_ != nullptr) {
      Blackboard::Reset(*slot_);
    } else if (!isLinked()) {
      local_ = T{};
    }
  }

  // Links to the board's variable of this name; "" when that worked, else what is wrong.
  std::string Bind(Blackboard& board) {
    slot_ = nullptr;
    if (!isLinked()) return {};
    BlackboardSlot* slot = board.Find(name_);
    if (slot == nullptr) return "no blackboard variable \"" + name_ + "\"";
    if (slot->type != Blackboard::TypeFor<T>()) {
      return "blackboard variable \"" + name_ + "\" holds " + std::string(*EnumToName(slot->type)) + ", not " +
             std::string(*EnumToName(Blackboard::TypeFor<T>()));
    }
    slot_ = slot;
    return {};
  }

  // Content form (see the class comment). The reader and writer are parameters so this header stays free
  // of the JSON machinery.
  template <class Context, class Value, class Reader = JsonReader>
  void ReadContent(Context& context, const Value& value, const std::string& path) {
    slot_ = nullptr;
    if (value.is_string() && value.template get<std::string>().rfind('@', 0) != 0) {
      name_ = value.template get<std::string>();
      local_ = T{};
      return;
    }
    name_.clear();
    if constexpr (Blackboard::TypeFor<T>() == BlackboardType::Object) {
      if (value.is_null()) {
        local_ = T{};
      } else if (value.is_string()) {
        Reader::Read(context, value, local_, path);
      } else {
        Reader::Expected(context, path, "a blackboard variable name or null", value);
      }
    } else if constexpr (Blackboard::TypeFor<T>() == BlackboardType::Bool) {
      if (!value.is_boolean()) Reader::Expected(context, path, "a blackboard variable name or true or false", value);
      Reader::Read(context, value, local_, path);
    } else {
      if (!value.is_number()) Reader::Expected(context, path, "a blackboard variable name or a number", value);
      Reader::Read(context, value, local_, path);
    }
  }
  template <class Context, class Writer = JsonWriter>
  auto WriteContent(Context& context) const {
    return isLinked() ? Writer::Write(context, name_, std::string()) : Writer::Write(context, local_, std::string());
  }

 private:
  std::string name_;
  T local_{};
  BlackboardSlot* slot_ = nullptr;
};

}  // namespace engine
