/*
 * Enters the UI's component and asset classes in the type registry, each under a string name. A
 * single function makes the calls, so a further UI type needs its header included above and a call
 * of its own below. The string is independent of the C++ identifier: renaming a class leaves its
 * registered name unchanged until the string is edited too.
 */
#include "game/UI/UIContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/UI/AbandonActiveRunButton.h"
#include "game/UI/AutomaticTimer.h"
#include "game/UI/BackButton.h"
#include "game/UI/ContinueActiveRunButton.h"
#include "game/UI/ContinueRunOverlay.h"
#include "game/UI/CurrentResourceDisplay.h"
#include "game/UI/DamageTakenFeedback.h"
#include "game/UI/DebugCurrentWindowName.h"
#include "game/UI/FloatingJoystick.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/GameplayDebugUI.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/GoldDisplay.h"
#include "game/UI/HealthBar.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/NextWaveButton.h"
#include "game/UI/OffScreenEnemyIndicators.h"
#include "game/UI/OffScreenGatheringSpotIndicator.h"
#include "game/UI/OffScreenGatheringSpotIndicators.h"
#include "game/UI/OffScreenIndicator.h"
#include "game/UI/OpenWindowButton.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/PlayLevelButton.h"
#include "game/UI/PlayerCamera.h"
#include "game/UI/ResetButton.h"
#include "game/UI/ResourceDisplay.h"
#include "game/UI/ReturnToMainMenuButton.h"
#include "game/UI/ScrollSnapController.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/SimpleSafeArea.h"
#include "game/UI/StatDisplaySettingCollectionSO.h"
#include "game/UI/StatDisplaySettingSO.h"
#include "game/UI/ToggleButton.h"
#include "game/UI/TowerSelection.h"
#include "game/UI/TowerSelectionItem.h"
#include "game/UI/TutorialOverlay.h"
#include "game/UI/UIManager.h"
#include "game/UI/UpgradeFeedbackManager.h"
#include "game/UI/UpgradeFeedbackUI.h"
#include "game/UI/WaveDisplay.h"
#include "game/UI/WorldSelection.h"
#include "game/UI/WorldSelectionItem.h"

namespace game {

void RegisterUIContentTypes(engine::TypeRegistry& types) {
  // The base class Manager is not given here, but UIManager::Reflect calls Manager::Reflect
  // itself, so the inherited fields are still visited.
  types.RegisterComponent<UIManager>("UIManager");
  types.RegisterComponent<Window>("Window");
  // The second template argument states the base class, because a template cannot work it out from
  // the class alone. Window itself is registered just before the types that give it as their base.
  types.RegisterComponent<LoadingScreen, Window>("LoadingScreen");
  types.RegisterComponent<GameplayWindow, Window>("GameplayWindow");
  types.RegisterComponent<MainMenuWindow, Window>("MainMenuWindow");
  types.RegisterComponent<PauseWindow, Window>("PauseWindow");
  types.RegisterComponent<SettingsWindow, Window>("SettingsWindow");
  types.RegisterComponent<GameResultWindow, Window>("GameResultWindow");
  types.RegisterComponent<GameResultVictoryVisuals>("GameResultVictoryVisuals");
  types.RegisterComponent<GameResultDefeatVisuals>("GameResultDefeatVisuals");
  // ToggleButton is a template with a protected constructor, so this int version is the one
  // registered. It adds no state: its Reflect forwards to the base, which exposes the text, the
  // options and the Toggle method. SettingsWindow refers to it as ToggleButton<int>.
  types.RegisterComponent<IntegerToggleButton>("IntegerToggleButton");
  types.RegisterComponent<Overlay>("Overlay");
  types.RegisterComponent<ContinueRunOverlay, Overlay>("ContinueRunOverlay");
  // An empty class, but its distinct type lets UIManager::TryOpenOverlay pick it out of the
  // overlay list by dynamic_cast.
  types.RegisterComponent<TutorialOverlay, Overlay>("TutorialOverlay");
  // Its Reflect publishes Close by name, so content can bind a button to it. Initialize is not
  // published and has to be called from code with the zone that asks.
  types.RegisterComponent<TowerSelection>("TowerSelection");
  // Its Reflect visits the scroll view and the tuning values. The drag, snap and focus state is
  // public too but left out, so it is not content.
  types.RegisterComponent<ScrollSnapController>("ScrollSnapController");
  types.RegisterComponent<WorldSelection>("WorldSelection");
  types.RegisterComponent<WorldSelectionItem>("WorldSelectionItem");
  types.RegisterComponent<PlayLevelButton>("PlayLevelButton");
  types.RegisterComponent<ContinueActiveRunButton>("ContinueActiveRunButton");
  types.RegisterComponent<AbandonActiveRunButton>("AbandonActiveRunButton");
  types.RegisterComponent<ResetButton>("ResetButton");
  types.RegisterComponent<PlayerCamera>("PlayerCamera");
  types.RegisterComponent<FloatingJoystick>("FloatingJoystick");

  // Resource and wave displays, and the tower list.
  types.RegisterComponent<ResourceDisplay>("ResourceDisplay");
  types.RegisterComponent<CurrentResourceDisplay>("CurrentResourceDisplay");
  types.RegisterComponent<GoldDisplay>("GoldDisplay");
  types.RegisterComponent<AutomaticTimer>("AutomaticTimer");
  types.RegisterComponent<WaveDisplay>("WaveDisplay");
  types.RegisterComponent<NextWaveButton>("NextWaveButton");
  // SelectTower is published for the card's press, while the tower data is not reflected and
  // arrives through Initialize.
  types.RegisterComponent<TowerSelectionItem>("TowerSelectionItem");

  // Window buttons, debug widgets, health bars and damage feedback.
  types.RegisterComponent<OpenWindowButton>("OpenWindowButton");
  types.RegisterComponent<BackButton>("BackButton");
  types.RegisterComponent<ReturnToMainMenuButton>("ReturnToMainMenuButton");
  // Its Reflect is empty, so there is nothing to set in content; Awake finds the RectTransform on
  // the same object.
  types.RegisterComponent<SimpleSafeArea>("SimpleSafeArea");
  types.RegisterComponent<DebugCurrentWindowName>("DebugCurrentWindowName");
  types.RegisterComponent<GameplayDebugUI>("GameplayDebugUI");
  types.RegisterComponent<HealthBar>("HealthBar");
  types.RegisterComponent<DamageTakenFeedback>("DamageTakenFeedback");

  // Off-screen markers and upgrade texts.
  types.RegisterComponent<OffScreenIndicator>("OffScreenIndicator");
  types.RegisterComponent<OffScreenEnemyIndicators>("OffScreenEnemyIndicators");
  types.RegisterComponent<OffScreenGatheringSpotIndicators>("OffScreenGatheringSpotIndicators");
  types.RegisterComponent<OffScreenGatheringSpotIndicator>("OffScreenGatheringSpotIndicator");
  // This type and the collection below derive from engine::Asset rather than Component, hence
  // RegisterAsset. The collection reflects only its list of settings and rebuilds the lookup after
  // loading.
  types.RegisterAsset<StatDisplaySettingSO>("StatDisplaySettingSO");
  types.RegisterAsset<StatDisplaySettingCollectionSO>("StatDisplaySettingCollectionSO");
  types.RegisterComponent<UpgradeFeedbackManager>("UpgradeFeedbackManager");
  types.RegisterComponent<UpgradeFeedbackUI>("UpgradeFeedbackUI");
}

}  // namespace game
