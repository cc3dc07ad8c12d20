#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Generic/Manager.h"
#include "game/Tutorials/Tutorial.h"
#include "game/Tutorials/TutorialObjectCache.h"
#include "game/Tutorials/TutorialUIElement.h"

namespace game {

class LaunchOptions;
class SaveLoadSystem;
class UIManager;

// Starts the level's tutorial when the launch option and the save allow it, shows the tutorial overlay while
// it runs, lets its actions find tagged objects and UI elements, and records its completion in the save.
// Leaving the level mid-tutorial ends it: the overlay closes, the running action lets go of the level, and the
// UI elements its actions switched (they live on past the level) are put back as they were.
class TutorialManager : public Manager,
                        public ITutorialManager,
                        public engine::IInitializable,
                        public engine::IDisposable {
 public:
  // Editor fields; a cache is made at start-up when none is set.
  engine::Ref<Tutorial> sceneTutorial;
  engine::Ref<TutorialObjectCache> tutorialObjectCache;

  SaveLoadSystem* saveLoadSystem = nullptr;
  // Of the persistent scene, which may go first at teardown.
  engine::Ref<UIManager> uiManager;
  LaunchOptions* launchOptions = nullptr;

  engine::Event<ITutorial&> onTutorialStarted;
  engine::Event<ITutorial&> onTutorialFinished;

  void Inject(engine::Resolver& resolver) override;
  void Initialize() override;
  void Dispose() override;

  bool TryStartTutorial() override;
  bool CanStartTutorial() const;
  void StartTutorial(Tutorial& tutorial);
  bool IsTutorialActive() const override { return static_cast<bool>(activeTutorial); }
  ITutorial* ActiveTutorial() const override { return activeTutorial.Get(); }
  engine::Event<ITutorial&>& TutorialStarted() override { return onTutorialStarted; }
  engine::Event<ITutorial&>& TutorialFinished() override { return onTutorialFinished; }
  void RegisterWith(engine::ContainerBuilder& builder) override;

  bool TryGetUIElement(const UIElementId* elementId, TutorialUIElement*& element) const;
  bool TryGetTutorialObject(const TutorialObjectId* objectId, std::vector<TutorialObject*>& tutorialObjects) const;
  std::vector<engine::GameObject*> GetTutorialGameObjects(const TutorialObjectId* objectId) const;
  template <class T>
  std::vector<T*> GetTutorialComponent(const TutorialObjectId* objectId) const;
  // Switches a UI element's object, remembering how it was before the tutorial first switched it.
  void SetUIElementActive(TutorialUIElement& element, bool active);

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("sceneTutorial", sceneTutorial);
    v("tutorialObjectCache", tutorialObjectCache);
  }

 protected:
  void Awake() override;

 private:
  void OnTutorialComplete();
  void RebuildUIElementCache();
  void RestoreUIElements();
  void CloseOverlay();

  std::unordered_map<const UIElementId*, engine::Ref<TutorialUIElement>> uiElementCache;
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> switchedUIElements;
  engine::Ref<Tutorial> activeTutorial;
  bool listening = false;
};

template <class T>
std::vector<T*> TutorialManager::GetTutorialComponent(const TutorialObjectId* objectId) const {
  if (!tutorialObjectCache) return {};
  return tutorialObjectCache->GetComponents<T>(objectId);
}

}  // namespace game
