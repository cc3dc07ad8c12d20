#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumName.h"

namespace engine {

// The kinds of value a blackboard holds.
enum class BlackboardType {
  Object,  // a reference to an object, a component or a data asset; empty when none (or destroyed)
  Number,  // read as float, double or int (rounded to the nearest)
  Bool,
};
inline std::span<const EnumName<BlackboardType>> EnumNames(BlackboardType) {
  static constexpr EnumName<BlackboardType> names[] = {
      {BlackboardType::Object, "Object"}, {BlackboardType::Number, "Number"}, {BlackboardType::Bool, "Bool"}};
  return names;
}

// One named, typed value of a blackboard. Its address stays put for the blackboard's life.
struct BlackboardSlot {
  std::string name;
  BlackboardType type = BlackboardType::Object;
  Ref<Object> object;
  double number = 0.0;
  bool flag = false;
};

namespace blackboard_detail {

template <class T>
struct RefTarget {
  using Type = void;
};
template <class U>
struct RefTarget<Ref<U>> {
  using Type = U;
};

}  // namespace blackboard_detail

// The value types a blackboard variable may have: bool, arithmetic types, and Ref<T> to a GameObject, a
// component, an interface or a data asset.
template <class T>
concept BlackboardValue = std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
    !std::is_void_v<typename blackboard_detail::RefTarget<T>::Type>;

// The typed variables of one running graph (each agent has its own). Object variables are read through the
// type asked for: a variable holding a GameObject reads as any of its components, and one holding a
// component reads as its GameObject or as another component of that object, so one "Self" variable serves
// every node that needs some part of the agent.
class Blackboard {
 public:
  Blackboard() = default;
  Blackboard(const Blackboard&) = delete;
  Blackboard& operator=(const Blackboard&) = delete;

  // Declares a variable with its empty value; a second declaration of the name keeps the first.
  BlackboardSlot& Add(std::string name, BlackboardType type);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  BlackboardSlot* Find(std::string_view name);
  const BlackboardSlot* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<BlackboardSlot>>& variables() const { return slots_; }

  // False when there is no such variable or it holds another kind of value.
  template <BlackboardValue T>
  bool TryGet(std::string_view name, T& out) const;
  // The value, or the empty value of T (none, 0, false) when there is no such variable of that kind.
  template <BlackboardValue T>
  T Get(std::string_view name) const {
    T out{};
    TryGet(name, out);
    return out;
  }
  template <BlackboardValue T>
  bool Set(std::string_view name, const T& value);
  // Back to the empty value of its kind.
  bool Clear(std::string_view name);

  template <class T>
  static constexpr BlackboardType TypeFor();
  template <BlackboardValue T>
  static T Read(const BlackboardSlot& slot);
  template <BlackboardValue T>
  static void Write(BlackboardSlot& slot, const T& value);
  static void Reset(BlackboardSlot& slot);

  // An object reference converted to the type asked for (see the class comment); nullptr when it is none.
  template <class U>
  static U* Convert(Object* object);

 private:
  std::vector<std::unique_ptr<BlackboardSlot>> slots_;
};

template <class T>
constexpr BlackboardType Blackboard::TypeFor() {
  if constexpr (std::is_same_v<T, bool>) {
    return BlackboardType::Bool;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return BlackboardType::Number;
  } else {
    return BlackboardType::Object;
  }
}

template <class U>
U* Blackboard::Convert(Object* object) {
  if (object == nullptr) return nullptr;
  if (auto* direct = dynamic_cast<U*>(object)) return direct;
  GameObject* owner = dynamic_cast<GameObject*>(object);
  if (owner == nullptr) {
    if (auto* component = dynamic_cast<Component*>(object)) owner = &component->gameObject();
  }
  if (owner == nullptr) return nullptr;
  if constexpr (std::is_same_v<U, GameObject>) {
    return owner;
  } else {
    return owner->GetComponent<U>();
  }
}

template <BlackboardValue T>
T Blackboard::Read(const BlackboardSlot& slot) {
  if constexpr (std::is_same_v<T, bool>) {
    return slot.flag;
  } else if constexpr (std::is_integral_v<T>) {
    // Saturates instead of overflowing; NaN reads as 0.
    const double rounded = std::round(slot.number);
    if (std::isnan(rounded)) return T{};
    if (rounded <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
    if (rounded >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(rounded);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(slot.number);
  } else {
    using U = typename blackboard_detail::RefTarget<T>::Type;
    return T(Convert<U>(slot.object.Get()));
  }
}

template <BlackboardValue T>
void Blackboard::Write(BlackboardSlot& slot, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    slot.flag = value;
  } else if constexpr (std::is_arithmetic_v<T>) {
    slot.number = static_cast<double>(value);
  } else {
    using U = typename blackboard_detail::RefTarget<T>::Type;
    U* target = value.Get();
    if constexpr (std::is_base_of_v<Object, U>) {
      slot.object.Reset(target);
    } else {
      slot.object.Reset(dynamic_cast<Object*>(target));
    }
  }
}

template <BlackboardValue T>
bool Blackboard::TryGet(std::string_view name, T& out) const {
  const BlackboardSlot* slot = Find(name);
  if (slot == nullptr || slot->type != TypeFor<T>()) return false;
  out = Read<T>(*slot);
  return true;
}

template <BlackboardValue T>
bool Blackboard::Set(std::string_view name, const T& value) {
  BlackboardSlot* slot = Find(name);
  if (slot == nullptr || slot->type != TypeFor<T>()) return false;
  Write(*slot, value);
  return true;
}

}  // namespace engine
