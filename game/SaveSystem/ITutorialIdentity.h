#pragma once

#include <string>

namespace game {

// What the save system needs of a tutorial: the value of its tutorial id, under which its completion is
// saved.
class ITutorialIdentity {
 public:
  virtual ~ITutorialIdentity() = default;

  virtual std::string TutorialIdValue() const = 0;
};

}  // namespace game
