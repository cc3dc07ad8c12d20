/*
 * Finds each listed UI element through the TutorialManager and has the manager switch it, within
 * StartAction.
 */
#include "game/Tutorials/ToggleUIElementsAction.h"

#include "engine/di/Resolver.h"
#include "game/Tutorials/TutorialManager.h"

namespace game {

void ToggleUIElementsAction::Inject(engine::Resolver& resolver) {
  TutorialManager& manager = resolver.Resolve<TutorialManager>();
  if (resolver.isChecking()) return;
  tutorialManager = &manager;
}

void ToggleUIElementsAction::StartAction() {
  BaseTutorialAction::StartAction();
  for (const engine::AssetRef<UIElementId>& id : elementsToToggle) {
    TutorialUIElement* element = nullptr;
    if (tutorialManager != nullptr && tutorialManager->TryGetUIElement(id.Get(), element)) {
      // Switched through the manager rather than directly, since it is the manager that restores
      // the element later. Ids without a registered element are passed over.
      tutorialManager->SetUIElementActive(*element, setEnabled);
    }
  }
  CompleteAction();
}

}  // namespace game
