/*
 * Wires the application's services into the container and links the loading steps to their
 * sequence once it is built. The steps share the ILoadingStep interface, so the build callback can
 * resolve them as a group and hand each to LoadingSequenceManager; a further step needs only its
 * own registration here. Classes looked up both by interface and by concrete type are registered
 * with AsSelf as well.
 */
#include "game/Scopes/GameLifetimeScope.h"

#include "engine/services/DataDirectory.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Loading/AnalyticsInitializationStep.h"
#include "game/Loading/FirstTimeLaunchLoadingStep.h"
#include "game/Loading/LaunchOptionsInitializationStep.h"
#include "game/Loading/LoadingSequenceManager.h"
#include "game/Loading/MainMenuSceneLoadingStep.h"
#include "game/Loading/SaveSystemLoadingStep.h"
#include "game/Loading/SceneLoader.h"
#include "game/Loading/SettingsLoadingStep.h"
#include "game/Managers/ApplicationStateManager.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/GameResultPresenter.h"
#include "game/UI/UIManager.h"

namespace game {

void GameLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  builder.Register<JSonSerializer>().As<ISerializer>();
  // Without an assigned asset the pointer falls back to this scope's own member. The factory below
  // captures the pointer, not a copy, so the settings object must still exist when the factory
  // runs.
  const SaveSystemSettings* settings = saveSystemSettings ? saveSystemSettings.Get() : &defaultSaveSettings;
  builder
      .Register<FileDataService>([settings](engine::Resolver& resolver) {
        return std::make_shared<FileDataService>(resolver.Resolve<ISerializer>(),
                                                 resolver.Resolve<engine::DataDirectory>(), *settings);
      })
      .As<IDataService>()
      .AsSelf();

  // AsSelf is needed because the build callback resolves the sequence by its concrete class.
  builder.RegisterEntryPoint<LoadingSequenceManager>().AsSelf();

  builder.Register<SaveSystemLoadingStep>().As<ILoadingStep>();
  builder.Register<MainMenuSceneLoadingStep>().As<ILoadingStep>();
  builder.Register<SettingsLoadingStep>().As<ILoadingStep>();
  builder.Register<FirstTimeLaunchLoadingStep>().As<ILoadingStep>();
  builder.Register<AnalyticsInitializationStep>().As<ILoadingStep>();
  builder.Register<LaunchOptionsInitializationStep>().As<ILoadingStep>();

  // One scene component answers for both interfaces and for its own class.
  builder.RegisterComponentInHierarchy<SceneLoader>().As<ISceneLoader, ICurrentSceneIdSource>().AsSelf();
  builder.RegisterComponentInHierarchy<UIManager>();
  // How a level, below the UI, shows the outcome of its run.
  builder.Register<GameResultPresenter>().As<IGameResultPresenter>();
  builder.RegisterComponentInHierarchy<ApplicationStateManager>();
  builder.RegisterComponentInHierarchy<SettingsManager>();
  builder.RegisterComponentInHierarchy<SaveLoadSystem>();
  builder.RegisterComponentInHierarchy<SoundManager>().As<ISoundManager>().AsSelf();
  builder.RegisterComponentInHierarchy<AnalyticsManager>();

  // Both references are optional. The test keeps an unset one from being dereferenced, and in that
  // case nothing is registered here for its type.
  if (sceneRegistry) builder.RegisterInstance(*sceneRegistry);
  if (launchOptions) builder.RegisterInstance(*launchOptions);

  // Every step is registered in the frame the scope is built; the sequence waits for the frame's end.
  builder.RegisterBuildCallback([](engine::Resolver& resolver) {
    // Resolving needs a finished container, so this linking waits for the callback instead of
    // running among the registrations above.
    LoadingSequenceManager& sequence = resolver.Resolve<LoadingSequenceManager>();
    for (ILoadingStep* step : resolver.ResolveAll<ILoadingStep>()) sequence.RegisterStep(step);
  });
}

}  // namespace game
