#pragma once

#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "game/Stats/IOperationStrategy.h"
#include "game/Stats/Query.h"
#include "game/Stats/StatType.h"

namespace game {

// One change of one stat by an add or multiply operation; it has no duration and lasts until disposed or
// dropped by its mediator's Reset. StatModifier<> changes a character stat; StatModifier<E> a stat of the
// enumeration E. Made by a factory and held through std::shared_ptr by every mediator it was added to.
template <class T = StatType>
class StatModifier : public std::enable_shared_from_this<StatModifier<T>> {
 public:
  // Raised by Dispose. Starts with one handler that does nothing; each mediator that takes the modifier adds
  // its own pair (invalidate its cache entry, then remove the modifier from its list).
  engine::Event<StatModifier&> onDispose;

  StatModifier(T statType, std::unique_ptr<IOperationStrategy> operationStrategy)
      : statType_(statType), operationStrategy_(std::move(operationStrategy)) {
    onDispose.Add([](StatModifier&) {});
  }
  StatModifier(const StatModifier&) = delete;
  StatModifier& operator=(const StatModifier&) = delete;
  virtual ~StatModifier() = default;

  T StatType() const { return statType_; }
  const IOperationStrategy* OperationStrategy() const { return operationStrategy_.get(); }
  bool MarkedForRemoval() const { return markedForRemoval_; }
  void SetMarkedForRemoval(bool value) { markedForRemoval_ = value; }

  // Applies the operation to a query of this modifier's stat type; other queries are left alone.
  void Handle(const void* /*sender*/, Query<T>& query) const {
    if (query.statType == statType_ && operationStrategy_) query.value = operationStrategy_->Calculate(query.value);
  }

  // Takes the modifier out of every mediator it was added to. A second Dispose finds nothing to remove.
  virtual void Dispose() {
    // The last mediator to drop it may hold the last reference; stay alive until every handler has run.
    const std::shared_ptr<StatModifier> keepAlive = this->weak_from_this().lock();
    onDispose.Invoke(*this);
  }

 private:
  T statType_;
  std::unique_ptr<IOperationStrategy> operationStrategy_;
  bool markedForRemoval_ = false;
};

}  // namespace game
