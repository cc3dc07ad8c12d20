/*
 * Shows and hides groups of objects by state name. Entering, leaving and activating a state all go
 * through SetStateVisualsActive, which looks the name up in the list and switches that entry's
 * objects. Only entering a state writes currentState here; leaving or disabling keeps the old
 * name.
 */
#include "game/Utility/VisualStates.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

void VisualStates::OnEnterState(const std::string& state) {
  currentState = state;
  SetStateVisualsActive(state, true);
}

void VisualStates::OnExitState(const std::string& state) { SetStateVisualsActive(state, false); }

void VisualStates::ActivateState(const std::string& state) {
  // Hiding comes first, so an object listed under both the old and the new state ends up visible.
  SetStateVisualsActive(currentState, false);
  OnEnterState(state);
}

void VisualStates::SetStateVisualsActive(const std::string& state, bool enable) {
  auto entry = std::find_if(stateVisualsList.begin(), stateVisualsList.end(),
                            [&](const StateVisuals& visuals) { return visuals.state == state; });
  if (entry == stateVisualsList.end()) {
    if (!state.empty()) {
      engine::Log::Warning("Trying to set a visual state for \"" + state + "\", but nothing has been hooked up.");
    }
    return;
  }
  // A copy: an object's enable callbacks may change the list.
  const std::vector<engine::Ref<engine::GameObject>> visuals = entry->visualList;
  for (const auto& visual : visuals) {
    // Tested inside the loop, as a callback of an earlier object may have destroyed this one.
    if (visual) visual->SetActive(enable);
  }
}

bool VisualStates::HasState(const std::string& state) const {
  return std::any_of(stateVisualsList.begin(), stateVisualsList.end(),
                     [&](const StateVisuals& visuals) { return visuals.state == state; });
}

void VisualStates::DisableAllVisualStateVisuals() {
  // Names are copied first because the enable callbacks run by each call may change the list.
  std::vector<std::string> names;
  for (const StateVisuals& visuals : stateVisualsList) names.push_back(visuals.state);
  for (const std::string& name : names) SetStateVisualsActive(name, false);
}

void VisualStates::DisableAllStatesButton() {
  // Walks a copy of the entries instead of looking names up, so entries that share a name are each
  // hidden.
  const std::vector<StateVisuals> entries = stateVisualsList;
  for (const StateVisuals& visuals : entries) {
    for (const auto& visual : visuals.visualList) {
      if (visual) visual->SetActive(false);
    }
  }
}

void VisualStates::Awake() {
  if (disableAllStatesOnInitialization) DisableAllVisualStateVisuals();
}

}  // namespace game
