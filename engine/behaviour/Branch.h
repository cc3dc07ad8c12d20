#pragma once

#include <memory>
#include <utility>

#include "engine/behaviour/ConditionList.h"
#include "engine/behaviour/Node.h"

namespace engine {

// Asks its conditions once, when it starts, and runs the node for that answer, answering what it answers.
// With no node for the answer it answers at once: Success when the conditions held, Failure when not (so a
// branch with only a true node guards it).
//
// Content: {"$type": "Branch", "conditions": [...], "requireAll": true, "true": {...}, "false": {...}}.
class Branch final : public Node {
 public:
  ConditionList& conditions() { return conditions_; }
  Node* whenTrue() const { return whenTrue_.get(); }
  void SetWhenTrue(std::unique_ptr<Node> node) { whenTrue_ = std::move(node); }
  Node* whenFalse() const { return whenFalse_.get(); }
  void SetWhenFalse(std::unique_ptr<Node> node) { whenFalse_ = std::move(node); }

  template <class V>
  void Reflect(V& v) {
    Node::Reflect(v);
    conditions_.Reflect(v);
    v("true", whenTrue_);
    v("false", whenFalse_);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;
  void OnEnd() override;
  void EndChildren() override;

 private:
  ConditionList conditions_;
  std::unique_ptr<Node> whenTrue_;
  std::unique_ptr<Node> whenFalse_;
  Node* chosen_ = nullptr;
};

}  // namespace engine
