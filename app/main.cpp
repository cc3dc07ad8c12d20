#include <exception>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameModule.h"

int main(int argc, char** argv) {
  CLI::App app{"Redoubt"};
  bool headless = false;
  int frames = 10;
  std::string assets = "assets";
  app.add_flag("--headless", headless, "Run the frame loop without a window");
  app.add_option("--frames", frames, "Frames to run before exiting")->check(CLI::NonNegativeNumber);
  app.add_option("--assets", assets, "Content root")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  try {
    engine::AssetDatabase content(assets, game::GameContent());
    const engine::ProjectSettings& settings = content.settings();
    engine::EngineWorld world;
    auto& physics = world.Subsystem<engine::PhysicsWorld>();
    physics.SetGravity(settings.gravity);
    settings.ApplyCollisionMatrix([&](int a, int b, bool collides) { physics.SetLayerCollision(a, b, collides); });
    world.StepFrames(frames, 1.0f / 60.0f);
    engine::Log::Info(fmt::format("Ran {} frames", world.time().frameCount));
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Start-up failed");
    return 1;
  }
  return 0;
}
