#pragma once

namespace game {

// Anything with a level number: stat holders and level-table rows.
class IHasLevel {
 public:
  virtual ~IHasLevel() = default;
  virtual int Level() const = 0;
};

}  // namespace game
