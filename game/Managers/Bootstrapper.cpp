/*
 * Runs the boot sequence once from Start: it waits for the analytics dependency check, then starts
 * the additive load of the persistent managers. Analytics trouble is only logged, while a missing
 * or failed scene ends the application.
 */
#include "game/Managers/Bootstrapper.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/reflect/EnumName.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"

namespace game {

void Bootstrapper::Inject(engine::Resolver& resolver) {
  engine::AnalyticsClient& client = resolver.Resolve<engine::AnalyticsClient>();
  engine::SceneManager& manager = resolver.Resolve<engine::SceneManager>();
  engine::Application& app = resolver.Resolve<engine::Application>();
  if (resolver.isChecking()) return;
  analytics = &client;
  scenes = &manager;
  application = &app;
}

// Start cannot await, so the task is detached and nothing here observes its end.
void Bootstrapper::Start() { Boot().Forget(); }

engine::Task<> Bootstrapper::Boot() {
  const engine::DependencyStatus status = co_await analytics->CheckAndFixDependenciesAsync();
  // Collection is switched on only when the dependencies are available; either way the boot goes
  // on.
  if (status != engine::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all analytics dependencies: {}",
                       engine::EnumToName(status).value_or("Unknown"));
  } else {
    analytics->SetAnalyticsCollectionEnabled(true);
  }
  // Without the persistent managers there is no loading sequence, so nothing would ever leave this scene.
  if (!persistentManagersScene) {
    engine::Log::Error("The bootstrapper has no persistent-managers scene to load");
    application->Quit(1);
    co_return;
  }
  engine::SceneOperation load =
      scenes->LoadSceneAsync(persistentManagersScene->sceneReference, engine::LoadSceneMode::Additive);
  // The path and the application pointer are captured by value instead of this, so the handler
  // does not depend on the bootstrapper still existing when the load ends.
  load.completed().Add(
      [path = persistentManagersScene->sceneReference.path(), app = application](const engine::SceneOperation& op) {
        if (op.status() == engine::SceneOperationStatus::Succeeded) {
          engine::Log::Info("Loaded scene {}", path);
        } else {
          engine::Log::Error("Could not load scene {}: {}", path, op.error());
          app->Quit(1);
        }
      });
}

}  // namespace game
