#pragma once

namespace game {

class ActionPriorityController;

// An action that runs only when the player's arbiter grants it.
class IPriorityAction {
 public:
  virtual ~IPriorityAction() = default;
  virtual void SetActionPriorityController(ActionPriorityController* controller) = 0;
  virtual ActionPriorityController* GetActionPriorityController() const = 0;
};

}  // namespace game
