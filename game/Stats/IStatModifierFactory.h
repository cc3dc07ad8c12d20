#pragma once

#include <memory>

#include "game/Stats/OperatorType.h"
#include "game/Stats/StatModifier.h"
#include "game/Stats/StatType.h"

namespace game {

// Makes a modifier from the three values of an upgrade entry: operator, stat type, amount (in that order).
// IStatModifierFactory<> makes character modifiers; IStatModifierFactory<E> those of enumeration E.
// Holders keep their factory through std::shared_ptr (see ShareStatModifierFactory).
template <class T = StatType>
class IStatModifierFactory : public std::enable_shared_from_this<IStatModifierFactory<T>> {
 public:
  virtual ~IStatModifierFactory() = default;
  virtual std::shared_ptr<StatModifier<T>> Create(OperatorType operatorType, T statType, float amount) = 0;
};

// A factory resolved by reference, as a shared pointer: shared ownership when something owns it through one
// (a container-made factory), otherwise a non-owning handle (an instance registered by reference, which its
// registrant keeps alive).
template <class T>
std::shared_ptr<IStatModifierFactory<T>> ShareStatModifierFactory(IStatModifierFactory<T>& factory) {
  if (auto owned = factory.weak_from_this().lock()) return owned;
  return std::shared_ptr<IStatModifierFactory<T>>(std::shared_ptr<void>(), &factory);
}

}  // namespace game
