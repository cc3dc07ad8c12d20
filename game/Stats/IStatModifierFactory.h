#pragma once

#include <memory>

#include "game/Stats/OperatorType.h"
#include "game/Stats/StatModifier.h"
#include "game/Stats/StatType.h"

namespace game {

// Makes a modifier from the three values of an upgrade entry: operator, stat type, amount (in that order).
// IStatModifierFactory<> makes character modifiers; IStatModifierFactory<E> those of enumeration E.
//
// Holders and holder factories own their modifier factory jointly, through std::shared_ptr: a holder may
// outlive the level scope that made the factory (a save record keeps it), and still levels with it. A scope
// hands the factory out with the ownership it holds it by (see ResolveStatModifierFactory), which is why
// factories know their owner (enable_shared_from_this).
template <class T = StatType>
class IStatModifierFactory : public std::enable_shared_from_this<IStatModifierFactory<T>> {
 public:
  virtual ~IStatModifierFactory() = default;
  virtual std::shared_ptr<StatModifier<T>> Create(OperatorType operatorType, T statType, float amount) = 0;
};

}  // namespace game
