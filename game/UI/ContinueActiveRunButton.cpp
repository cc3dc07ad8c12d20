/*
 * Looks up the scene of the saved run's level when the button is enabled and loads it on a press.
 * Inject has to come before OnEnable, which otherwise skips the lookup.
 */
#include "game/UI/ContinueActiveRunButton.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Managers/ISceneLoader.h"
#include "game/Managers/SceneRegistry.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void ContinueActiveRunButton::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  SceneRegistry& registry = resolver.Resolve<SceneRegistry>();
  AnalyticsManager* analytics = resolver.TryResolve<AnalyticsManager>();
  // A checking pass ends here: the dependencies have been asked for, but no field changes.
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
  sceneLoader = &loader;
  sceneRegistry = &registry;
  analyticsManager = analytics;
}

void ContinueActiveRunButton::OnEnable() {
  if (saveLoadSystem == nullptr || sceneRegistry == nullptr) return;
  const auto& data = saveLoadSystem->GameData;
  // The save, its active run and the run's level ID may each be absent, so they are tested from
  // the outside in.
  if (data && data->ActiveRunData && data->ActiveRunData->LevelId) {
    activeRunSceneSO = sceneRegistry->GetSceneByID(*data->ActiveRunData->LevelId);
  }
}

void ContinueActiveRunButton::Pressed() {
  if (sceneLoader == nullptr || saveLoadSystem == nullptr) return;
  if (activeRunSceneSO == nullptr) {
    const auto& data = saveLoadSystem->GameData;
    // Falls back to an empty ID when part of the saved data is absent, so logging cannot
    // dereference a null.
    const std::string id = data && data->ActiveRunData ? data->ActiveRunData->LevelId.value_or("") : "";
    engine::Log::Error("No scene found for active run with ID: " + id);
    return;
  }
  sceneLoader->LoadGameplayScene(activeRunSceneSO);
}

}  // namespace game
