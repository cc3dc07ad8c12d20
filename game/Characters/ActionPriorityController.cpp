/*
 * Arbitrates between actions by keeping the running one and a stop callback for it, and asking the
 * priority config whether a newcomer may replace it.
 */
#include "game/Characters/ActionPriorityController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

bool ActionPriorityController::CanStartAction(ActionType requestedAction) const {
  if (currentActiveAction == ActionType::None || currentActiveAction == requestedAction) return true;
  if (!priorityConfig) {
    engine::Log::Error("ActionPriorityController on " + gameObject().name() + " has no priorityConfig");
    return false;
  }
  return priorityConfig->HasHigherPriority(requestedAction, currentActiveAction);
}

// A refused request changes nothing and drops the given callback. Restarting the running action is
// accepted, so its earlier stop callback runs first.
bool ActionPriorityController::TryStartAction(ActionType actionType, std::function<void()> stopCallback) {
  if (!CanStartAction(actionType)) return false;
  if (currentActiveAction != ActionType::None) {
    auto found = stopActionCallbacks.find(currentActiveAction);
    if (found != stopActionCallbacks.end()) {
      // Moved out first: the callback may call back into StopAction.
      std::function<void()> callback = std::move(found->second);
      if (callback) callback();
      // If the callback called StopAction, the entry is already gone and the current action reads
      // None here.
      stopActionCallbacks.erase(currentActiveAction);
    }
  }
  currentActiveAction = actionType;
  if (stopCallback) stopActionCallbacks[actionType] = std::move(stopCallback);
  return true;
}

// Ignoring other actions keeps a late stop from a replaced action from ending its successor.
void ActionPriorityController::StopAction(ActionType actionType) {
  if (actionType != currentActiveAction) return;
  stopActionCallbacks.erase(actionType);
  currentActiveAction = ActionType::None;
}

}  // namespace game
