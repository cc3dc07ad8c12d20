/*
 * Adds the tutorial components to the engine's type registry, each under a string that matches its
 * class name. RegisterTutorialsContentTypes is the entry point: it registers the action base and
 * the components that hold, run or tag a tutorial, then passes the same registry to a local helper
 * for the concrete actions. Nothing is kept here, so the registry passed in carries the whole
 * result.
 */
#include "game/Tutorials/TutorialsContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Tutorials/AddResourcesAction.h"
#include "game/Tutorials/DetectPlayerMovementAction.h"
#include "game/Tutorials/PauseWaveSpawningAction.h"
#include "game/Tutorials/StartWaveAction.h"
#include "game/Tutorials/TimerAction.h"
#include "game/Tutorials/ToggleTutorialObjectsAction.h"
#include "game/Tutorials/ToggleUIElementsAction.h"
#include "game/Tutorials/Tutorial.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/TutorialObject.h"
#include "game/Tutorials/TutorialObjectCache.h"
#include "game/Tutorials/TutorialStep.h"
#include "game/Tutorials/TutorialUIElement.h"
#include "game/Tutorials/WaitForGatheringAction.h"
#include "game/Tutorials/WaitForResourceGainAction.h"
#include "game/Tutorials/WaitForUpgradePurchaseAction.h"
#include "game/Tutorials/WaveEndedAction.h"

namespace game {
namespace {

// The eleven kinds of action a step runs.
void RegisterTutorialActionTypes(engine::TypeRegistry& types) {
  // The second template argument names the shared base, the type in which TutorialStep lists its
  // actions. The string is separate from the type: renaming the class leaves it unchanged.
  types.RegisterComponent<AddResourcesAction, BaseTutorialAction>("AddResourcesAction");
  types.RegisterComponent<DetectPlayerMovementAction, BaseTutorialAction>("DetectPlayerMovementAction");
  types.RegisterComponent<PauseWaveSpawningAction, BaseTutorialAction>("PauseWaveSpawningAction");
  types.RegisterComponent<StartWaveAction, BaseTutorialAction>("StartWaveAction");
  types.RegisterComponent<TimerAction, BaseTutorialAction>("TimerAction");
  types.RegisterComponent<ToggleTutorialObjectsAction, BaseTutorialAction>("ToggleTutorialObjectsAction");
  types.RegisterComponent<ToggleUIElementsAction, BaseTutorialAction>("ToggleUIElementsAction");
  types.RegisterComponent<WaitForGatheringAction, BaseTutorialAction>("WaitForGatheringAction");
  types.RegisterComponent<WaitForResourceGainAction, BaseTutorialAction>("WaitForResourceGainAction");
  types.RegisterComponent<WaitForUpgradePurchaseAction, BaseTutorialAction>("WaitForUpgradePurchaseAction");
  types.RegisterComponent<WaveEndedAction, BaseTutorialAction>("WaveEndedAction");
}

}  // namespace

void RegisterTutorialsContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<BaseTutorialAction>("BaseTutorialAction");
  types.RegisterComponent<TutorialStep>("TutorialStep");
  types.RegisterComponent<Tutorial>("Tutorial");
  types.RegisterComponent<TutorialManager>("TutorialManager");
  types.RegisterComponent<TutorialObject>("TutorialObject");
  types.RegisterComponent<TutorialUIElement>("TutorialUIElement");
  types.RegisterComponent<TutorialObjectCache>("TutorialObjectCache");
  // Comes after the base's own registration, so BaseTutorialAction is already in the registry when
  // the actions name it.
  RegisterTutorialActionTypes(types);
}

}  // namespace game
