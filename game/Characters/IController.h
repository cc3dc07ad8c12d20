#pragma once

#include <memory>

namespace game {

class CharacterStats;
class EntityController;

// A sibling component of a character that its entity starts with the character's live stats.
class IController {
 public:
  virtual ~IController() = default;
  virtual const std::shared_ptr<CharacterStats>& Stats() const = 0;
  virtual void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) = 0;
};

}  // namespace game
