#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "game/Generic/ArgumentOutOfRangeException.h"
#include "game/Stats/AddOperation.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/MultiplyOperation.h"

namespace game {

// Add gives an AddOperation modifier, Multiply a MultiplyOperation one; any other operator value throws
// ArgumentOutOfRangeException naming "operatorType". One instance per level, behind IStatModifierFactory<T>.
template <class T = StatType>
class StatModifierFactory final : public IStatModifierFactory<T> {
  static_assert(std::is_enum_v<T>, "stat types are enumerations");

 public:
  std::shared_ptr<StatModifier<T>> Create(OperatorType operatorType, T statType, float amount) override {
    switch (operatorType) {
      case OperatorType::Add:
        return std::make_shared<StatModifier<T>>(statType, std::make_unique<AddOperation>(amount));
      case OperatorType::Multiply:
        return std::make_shared<StatModifier<T>>(statType, std::make_unique<MultiplyOperation>(amount));
    }
    throw ArgumentOutOfRangeException("operatorType", static_cast<std::int64_t>(operatorType));
  }
};

}  // namespace game
