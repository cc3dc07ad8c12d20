#pragma once

#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/ActionPriorityConfig.h"
#include "game/Characters/ActionType.h"

namespace game {

// Lets one of the player's actions run at a time: a request starts when nothing runs, when it is the running
// action, or when it outranks it; the replaced action's stop callback runs first.
class ActionPriorityController : public engine::Component {
 public:
  engine::AssetRef<ActionPriorityConfig> priorityConfig;

  ActionType CurrentActiveAction() const { return currentActiveAction; }
  bool CanStartAction(ActionType requestedAction) const;
  bool TryStartAction(ActionType actionType, std::function<void()> stopCallback);
  // Only the current action can be stopped; its callback is dropped without running.
  void StopAction(ActionType actionType);

  template <class V>
  void Reflect(V& v) {
    v("priorityConfig", priorityConfig);
  }

 private:
  ActionType currentActiveAction = ActionType::None;
  std::map<ActionType, std::function<void()>> stopActionCallbacks;
};

}  // namespace game
