/*
 * Starts the game in two stages. Construction builds the content database and the world and
 * connects both to the project settings and platform services. Start then requests the first
 * scene, and the load's outcome is handled in a callback on its completion.
 */
#include "app/GameHost.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "game/GameModule.h"

namespace app {

namespace {

engine::AssetDatabase::Setup ContentFor(const StartupOptions& options) {
  engine::AssetDatabase::Setup setup = game::GameContent();
  if (options.registerMoreTypes) {
    // The earlier function is captured by copy because this assignment replaces
    // setup.registerTypes; calling it through setup would reach the new lambda itself.
    setup.registerTypes = [game = setup.registerTypes, more = options.registerMoreTypes](engine::TypeRegistry& types) {
      game(types);
      more(types);
    };
  }
  return setup;
}

}  // namespace

GameHost::GameHost(const StartupOptions& options)
    : content_(std::make_unique<engine::AssetDatabase>(options.contentRoot, ContentFor(options))),
      world_(std::make_unique<engine::EngineWorld>(options.seed)) {
  engine::ApplyProjectSettings(*world_, content_->settings());
  engine::InstallPlatformServices(*world_, *content_, engine::DataDirectory(options.dataDirectory));
}

GameHost::~GameHost() = default;

void GameHost::Start() {
  if (content_->settings().buildSceneCount() == 0) return;
  engine::SceneOperation load = world_->Subsystem<engine::SceneManager>().LoadSceneAsync(0);
  // The callback keeps a reference to the world's Application, so that subsystem has to outlive
  // the load.
  load.completed().Add([&app = world_->Subsystem<engine::Application>()](const engine::SceneOperation& op) {
    if (op.status() == engine::SceneOperationStatus::Succeeded && op.scene() != nullptr) {
      engine::Log::Info("Loaded scene {}", op.scene()->path());
    } else {
      // Nothing else would ever load: the game ends instead of showing nothing.
      engine::Log::Error("Could not load the first scene: {}", op.error());
      app.Quit(1);
    }
  });
}

}  // namespace app
