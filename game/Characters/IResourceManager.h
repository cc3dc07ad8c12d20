#pragma once

#include <string>

#include "engine/core/Object.h"

namespace game {

// The level's run wallet as characters credit it; the resource manager of the level implements it.
class IResourceManager : public engine::ObjectInterface {
 public:
  virtual ~IResourceManager() = default;
  virtual void AddResource(const std::string& id, int amount) = 0;
};

}  // namespace game
