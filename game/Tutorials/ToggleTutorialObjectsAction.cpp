/*
 * Looks up the scene objects of each listed id through the TutorialManager and sets them all to
 * the same active state, within StartAction.
 */
#include "game/Tutorials/ToggleTutorialObjectsAction.h"

#include "engine/di/Resolver.h"
#include "game/Tutorials/TutorialManager.h"

namespace game {

void ToggleTutorialObjectsAction::Inject(engine::Resolver& resolver) {
  TutorialManager& manager = resolver.Resolve<TutorialManager>();
  if (resolver.isChecking()) return;
  tutorialManager = &manager;
}

void ToggleTutorialObjectsAction::StartAction() {
  BaseTutorialAction::StartAction();
  for (const engine::AssetRef<TutorialObjectId>& id : objectsToToggle) {
    // Without a manager no id can be looked up, so the loop ends at once and the action still
    // completes.
    if (tutorialManager == nullptr) break;
    for (engine::GameObject* object : tutorialManager->GetTutorialGameObjects(id.Get())) object->SetActive(setEnabled);
  }
  CompleteAction();
}

}  // namespace game
