#pragma once

#include <string>
#include "engine/core/Object.h"

namespace game {

// The label a zone shows its price on; the label itself belongs to the user interface above the zones.
class IResourceDisplay : public engine::ObjectInterface {
 public:
  virtual ~IResourceDisplay() = default;
  // Shows the amount; the id is not shown.
  virtual void SetResource(const std::string& id, int amount) = 0;
  // Shows nothing.
  virtual void Clear() = 0;
};

}  // namespace game
