#pragma once

namespace game {

// Something that deals damage on its own once launched, apart from the attacker that made it.
class IDamageDealer {
 public:
  virtual ~IDamageDealer() = default;
};

}  // namespace game
