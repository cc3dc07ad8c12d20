/*
 * Runs one tutorial from start to finish around state kept here: the active tutorial, the lookup
 * caches and the list of switched UI elements. TryStartTutorial tests the launch option and the
 * save, then StartTutorial fills the caches, opens the overlay and hands control to the tutorial.
 * While it runs, actions can look up objects and UI elements here. It ends either through
 * OnTutorialComplete, which records and announces the result, or through Dispose, which does
 * neither; both close the overlay and restore the UI. Initialize must have run for a completion to
 * be heard.
 */
#include "game/Tutorials/TutorialManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "game/Managers/LaunchOption.h"
#include "game/Managers/LaunchOptions.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/TutorialOverlay.h"
#include "game/UI/UIManager.h"

namespace game {

void TutorialManager::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  UIManager& ui = resolver.Resolve<UIManager>();
  LaunchOptions& options = resolver.Resolve<LaunchOptions>();
  // A checking pass only proves that the three dependencies resolve; the fields stay as they were.
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
  uiManager = &ui;
  launchOptions = &options;
}

void TutorialManager::RegisterWith(engine::ContainerBuilder& builder) {
  builder.RegisterComponent(*this).AsImplementedInterfaces<ITutorialManager>().AsSelf();
}

void TutorialManager::Awake() {
  if (tutorialObjectCache) return;
  engine::GameObject* holder = world().CreateGameObject("TutorialObjectCache", &gameObject().scene());
  holder->transform().SetParent(&transform(), false);
  tutorialObjectCache = holder->AddComponent<TutorialObjectCache>();
}

void TutorialManager::Initialize() {
  // The flag keeps a second call from adding the handler again and tells Dispose whether there is
  // one to remove.
  if (!sceneTutorial || listening) return;
  sceneTutorial->onTutorialComplete.Add(this, &TutorialManager::OnTutorialComplete);
  listening = true;
}

void TutorialManager::Dispose() {
  // The handler goes first, so nothing that Stop sets off can be recorded as a completion.
  if (listening && sceneTutorial) sceneTutorial->onTutorialComplete.Remove(this, &TutorialManager::OnTutorialComplete);
  listening = false;
  // The level goes away with its tutorial still running: nothing of it may stay on the persistent UI.
  if (Tutorial* tutorial = activeTutorial.Get()) {
    tutorial->Stop();
    activeTutorial = nullptr;
    CloseOverlay();
  }
  // Outside the branch, so switched elements come back even when the tutorial object is already
  // gone.
  RestoreUIElements();
}

bool TutorialManager::CanStartTutorial() const {
  if (!sceneTutorial) return false;
  LaunchOption* option = nullptr;
  if (launchOptions == nullptr || !launchOptions->TryGetLaunchOption(option) || option == nullptr ||
      !option->EnableTutorial()) {
    return false;
  }
  // A resumed run is past its tutorial: none is saved while one runs.
  if (saveLoadSystem != nullptr && saveLoadSystem->GameData && saveLoadSystem->GameData->ActiveRunData) return false;
  // Forcing overrides only the saved completion: with an active run in the save the result is
  // already false above.
  if (sceneTutorial->ForceTutorial() || saveLoadSystem == nullptr) return true;
  const std::optional<TutorialData> saved = saveLoadSystem->GetTutorialData(sceneTutorial->TutorialIdValue());
  return !saved || !saved->isCompleted;
}

bool TutorialManager::TryStartTutorial() {
  if (!CanStartTutorial()) return false;
  StartTutorial(*sceneTutorial);
  return true;
}

void TutorialManager::StartTutorial(Tutorial& tutorial) {
  // Both caches are filled before the tutorial starts, since its first action may look up objects
  // at once.
  RebuildUIElementCache();
  if (tutorialObjectCache) tutorialObjectCache->CacheObjects();
  if (uiManager) {
    TutorialOverlay* overlay = nullptr;
    uiManager->TryOpenOverlay(overlay);
  }
  // Set before the start because OnTutorialComplete ignores a completion while no tutorial is
  // active.
  activeTutorial = &tutorial;
  onTutorialStarted.Invoke(tutorial);
  tutorial.StartTutorial();
}

void TutorialManager::OnTutorialComplete() {
  Tutorial* tutorial = activeTutorial.Get();
  // A skip can raise the completion a second time; by then the active tutorial is cleared and the
  // repeat ends here.
  if (tutorial == nullptr) return;
  // A forced replay of a tutorial already recorded neither adds to the save nor writes it again.
  const std::optional<TutorialData> saved =
      saveLoadSystem != nullptr ? saveLoadSystem->GetTutorialData(tutorial->TutorialIdValue()) : std::nullopt;
  if (saveLoadSystem != nullptr && saveLoadSystem->GameData && !(saved && saved->isCompleted)) {
    // A failed write costs the record on disk, not the end of the tutorial.
    try {
      saveLoadSystem->SetTutorialCompleted(*tutorial);
    } catch (const std::exception& error) {
      engine::Log::Error("Saving the tutorial's completion failed: {}", error.what());
    }
  }
  // Listeners run before the field is cleared, so during this event IsTutorialActive still returns
  // true.
  onTutorialFinished.Invoke(*tutorial);
  activeTutorial = nullptr;
  CloseOverlay();
  RestoreUIElements();
}

void TutorialManager::CloseOverlay() {
  if (uiManager) uiManager->CloseOverlay<TutorialOverlay>();
}

void TutorialManager::RebuildUIElementCache() {
  uiElementCache.clear();
  if (!uiManager) return;
  // The widgets sit beside the UI manager in its scene rather than below it: every root of that scene is
  // searched, inactive objects included.
  for (engine::GameObject* root : uiManager->gameObject().scene().GetRootGameObjects()) {
    for (TutorialUIElement* element : root->GetComponentsInChildren<TutorialUIElement>(true)) {
      // When two elements share an id, the one found last wins.
      uiElementCache[element->ElementID()] = element;
    }
  }
}

bool TutorialManager::TryGetUIElement(const UIElementId* elementId, TutorialUIElement*& element) const {
  element = nullptr;
  const auto found = uiElementCache.find(elementId);
  // An element destroyed since the cache was built counts as not found.
  if (found == uiElementCache.end() || !found->second) return false;
  element = found->second.Get();
  return true;
}

bool TutorialManager::TryGetTutorialObject(const TutorialObjectId* objectId,
                                           std::vector<TutorialObject*>& tutorialObjects) const {
  tutorialObjects.clear();
  return tutorialObjectCache && tutorialObjectCache->TryGetObjects(objectId, tutorialObjects);
}

std::vector<engine::GameObject*> TutorialManager::GetTutorialGameObjects(const TutorialObjectId* objectId) const {
  if (!tutorialObjectCache) return {};
  return tutorialObjectCache->GetGameObjects(objectId);
}

void TutorialManager::SetUIElementActive(TutorialUIElement& element, bool active) {
  engine::GameObject& object = element.gameObject();
  const bool known = std::any_of(switchedUIElements.begin(), switchedUIElements.end(),
                                 [&](const auto& entry) { return entry.first.Get() == &object; });
  // Recorded before the switch and only once per object: an element that starts active and is then
  // switched off, on and off keeps the single entry true, so restoring shows it again.
  if (!known) switchedUIElements.emplace_back(&object, object.activeSelf());
  object.SetActive(active);
}

void TutorialManager::RestoreUIElements() {
  for (const auto& [object, wasActive] : switchedUIElements) {
    if (object) object->SetActive(wasActive);
  }
  switchedUIElements.clear();
}

}  // namespace game
