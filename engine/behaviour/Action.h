#pragma once

#include "engine/behaviour/Node.h"

namespace engine {

// A leaf node that does something (move, gather, wait); the base of the game's actions.
class Action : public Node {
 public:
  ~Action() override = default;

  template <class V>
  void Reflect(V& v) {
    Node::Reflect(v);
  }

 protected:
  Action() = default;
};

}  // namespace engine
