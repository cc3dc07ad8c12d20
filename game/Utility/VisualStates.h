#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Utility/StateVisuals.h"

namespace game {

// Switches groups of objects by named visual state (for example "LOCKED" and "UNLOCKED").
class VisualStates : public engine::Component {
 public:
  std::vector<StateVisuals> stateVisualsList;
  // Hide every state's objects when the component wakes.
  bool disableAllStatesOnInitialization = false;
  // The last state entered; empty for none.
  std::string currentState;

  // Records the state and shows its objects; other states are not hidden.
  virtual void OnEnterState(const std::string& state);
  // Hides the objects of that state.
  void OnExitState(const std::string& state);
  // Hides the current state's objects, then enters `state`.
  void ActivateState(const std::string& state);
  // Sets every still-existing object of the first entry named `state` active or inactive; warns when no
  // entry has that name (an empty name is silently nothing).
  void SetStateVisualsActive(const std::string& state, bool enable);
  bool HasState(const std::string& state) const;
  // SetStateVisualsActive(name, false) for every entry in order.
  void DisableAllVisualStateVisuals();
  // Hides every entry's objects directly, without warnings.
  void DisableAllStatesButton();

  std::vector<StateVisuals>& StateVisualsList() { return stateVisualsList; }
  void SetStateVisualsList(std::vector<StateVisuals> list) { stateVisualsList = std::move(list); }
  const std::string& CurrentState() const { return currentState; }
  void SetCurrentState(std::string state) { currentState = std::move(state); }

  template <class V>
  void Reflect(V& v) {
    v("stateVisualsList", stateVisualsList);
    v("disableAllStatesOnInitialization", disableAllStatesOnInitialization);
    v("currentState", currentState);
  }

 protected:
  void Awake() override;
};

}  // namespace game
