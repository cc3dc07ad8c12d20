#pragma once

#include <memory>
#include <span>
#include <utility>

#include "engine/behaviour/ConditionList.h"
#include "engine/behaviour/Node.h"
#include "engine/reflect/EnumName.h"

namespace engine {

enum class RepeatUntil { Never, Success, Failure };
inline std::span<const EnumName<RepeatUntil>> EnumNames(RepeatUntil) {
  static constexpr EnumName<RepeatUntil> names[] = {
      {RepeatUntil::Never, "Never"}, {RepeatUntil::Success, "Success"}, {RepeatUntil::Failure, "Failure"}};
  return names;
}

// Runs its child again and again: `count` times (0: without end), or until the child answers what `until`
// names (the repeat then answers the same), or while its conditions hold (asked before every round; when
// they fail the repeat succeeds). Each new round starts in the tick after the last one ended, so a child
// that finishes at once cannot spin a tick forever. Without a child it fails.
//
// Content: {"$type": "Repeat", "child": {...}, "count": 3, "until": "Failure", "conditions": [...]}.
class Repeat final : public Node {
 public:
  Node* child() const { return child_.get(); }
  void SetChild(std::unique_ptr<Node> child) { child_ = std::move(child); }
  int count() const { return count_; }
  void SetCount(int count) { count_ = count < 0 ? 0 : count; }
  RepeatUntil until() const { return until_; }
  void SetUntil(RepeatUntil until) { until_ = until; }
  ConditionList& conditions() { return conditions_; }
  // Rounds finished since the repeat started.
  int rounds() const { return rounds_; }

  template <class V>
  void Reflect(V& v) {
    Node::Reflect(v);
    v("child", child_);
    v("count", count_);
    v("until", until_);
    conditions_.Reflect(v);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;
  void OnEnd() override;
  void EndChildren() override;

 private:
  Status NextRound();
  Status AfterAnswer(Status answer);

  std::unique_ptr<Node> child_;
  int count_ = 0;
  RepeatUntil until_ = RepeatUntil::Never;
  ConditionList conditions_;
  int rounds_ = 0;
  bool roundDue_ = false;
};

}  // namespace engine
