#pragma once

#include "game/Tutorials/TutorialActionState.h"

namespace game {

// What a tutorial step drives of each of its actions.
class ITutorialStepAction {
 public:
  virtual ~ITutorialStepAction() = default;
  virtual TutorialActionState State() const = 0;
  virtual void StartAction() = 0;
  virtual void UpdateAction() = 0;
  virtual void CompleteAction() = 0;
};

}  // namespace game
