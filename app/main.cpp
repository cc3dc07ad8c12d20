#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  CLI::App app{"Redoubt"};
  bool headless = false;
  int frames = 10;
  std::string assets = "assets";
  app.add_flag("--headless", headless, "Run the frame loop without a window");
  app.add_option("--frames", frames, "Frames to run before exiting")->check(CLI::NonNegativeNumber);
  app.add_option("--assets", assets, "Content root");
  CLI11_PARSE(app, argc, argv);

  engine::World world;
  world.StepFrames(frames, 1.0f / 60.0f);
  engine::Log::Info(fmt::format("Ran {} frames", world.time().frameCount));
  return 0;
}
