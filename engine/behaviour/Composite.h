#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/behaviour/Node.h"

namespace engine {

// A node that runs its children (content: "children": [...]); empty entries are skipped.
class Composite : public Node {
 public:
  ~Composite() override = default;

  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Building in code: appends and returns this composite, so calls chain.
  Composite& Add(std::unique_ptr<Node> child) {
    children_.push_back(std::move(child));
    return *this;
  }

  template <class V>
  void Reflect(V& v) {
    Node::Reflect(v);
    v("children", children_);
  }

 protected:
  Composite() = default;

  void EndChildren() override;

  std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace engine
