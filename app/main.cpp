#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// "--frames: expected a whole number of 0 or more, got 'abc'" rather than the parser's range dump.
std::optional<int> ParseFrameCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Redoubt"};
  bool headless = false;
  std::string framesText = "120";  // enough to reach the main menu
  std::string assets;
  cli.add_flag("--headless", headless, "Run the frame loop without a window");
  cli.add_option("--frames", framesText, "Frames to run before exiting (a whole number of 0 or more; default 120)");
  cli.add_option("--assets", assets, "Content root (default: ./assets)");
  std::string scriptFile;
  std::string seedText;
  cli.add_option("--script", scriptFile, "Input script to play (a JSON list of timed steps) instead of --frames");
  cli.add_option("--seed", seedText, "Seed of the one random source (a whole number of 0 or more)");
  CLI11_PARSE(cli, argc, argv);

  const std::optional<int> frames = ParseFrameCount(framesText);
  if (!frames) {
    std::cerr << "--frames: expected a whole number of 0 or more, got '" << framesText << "'\n";
    return 2;
  }
  std::optional<std::uint64_t> seed = engine::World::kDefaultSeed;
  if (!seedText.empty()) seed = ParseSeed(seedText);
  if (!seed) {
    std::cerr << "--seed: expected a whole number of 0 or more, got '" << seedText << "'\n";
    return 2;
  }
  std::optional<app::InputScript> script;
  if (!scriptFile.empty()) {
    try {
      script = app::InputScript::Load(scriptFile);
    } catch (const std::exception& e) {
      std::cerr << "--script: " << e.what() << "\n";
      return 2;
    }
  }
  const bool assetsGiven = !assets.empty();
  if (!assetsGiven) assets = "assets";
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    if (assetsGiven) {
      std::cerr << "--assets: '" << assets << "' is not a directory\n";
    } else {
      std::cerr << "No content root: there is no ./assets here; pass --assets DIR\n";
    }
    return 2;
  }

  try {
    app::StartupOptions options;
    options.contentRoot = assets;
    options.dataDirectory = engine::DataDirectory::FromEnvironment().root();
    options.seed = *seed;
    app::GameHost host(options);
    host.world().Subsystem<engine::Application>().SetHeadless(headless);
    host.Start();
    if (script) {
      const app::InputScript::Result result = script->Run(host.world());
      if (!result.completed) {
        engine::Log::Error("The input script stopped at {}", result.failure);
        return 1;
      }
      engine::Log::Info("Input script done after {} frames", result.frames);
    } else {
      host.world().StepFrames(*frames, 1.0f / 60.0f);
    }
    engine::Log::Info("Ran {} frames", host.world().time().frameCount);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Start-up failed");
    return 1;
  }
  return 0;
}
