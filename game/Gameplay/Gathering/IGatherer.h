#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace game {

// Something that receives what was gathered: the player's gathering and a gatherer worker.
class IGatherer : public engine::ObjectInterface {
 public:
  virtual ~IGatherer() = default;
  // Credits `amount` units of the resource whose id value is `id`.
  virtual void AddToResourceWallet(const std::string& id, int amount) = 0;
  // Where flying resources home on.
  virtual engine::Vector3 Position() const = 0;
};

}  // namespace game
