#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/WindowedRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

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
  bool autoplay = false;
  std::string framesText = "120";  // enough to reach the main menu
  std::string assets;
  cli.add_flag("--headless", headless, "Run the frame loop without a window");
  cli.add_flag("--autoplay", autoplay,
               "Play world 1 from the menu to the result and back (needs --headless); exit 0 on victory");
  auto* framesOption = cli.add_option(
      "--frames", framesText,
      "Frames to run before exiting (a whole number of 0 or more; default 120); with --autoplay the frame limit");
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
  if (autoplay && !headless) {
    std::cerr << "--autoplay: needs --headless (there is no window yet)\n";
    return 2;
  }
  if (autoplay && !scriptFile.empty()) {
    std::cerr << "--autoplay: cannot be combined with --script\n";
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

  // Counts the error lines of an autoplayed game, still printing them.
  std::optional<engine::LogCapture> errors;
  if (autoplay) errors.emplace(true);
  const auto errorCount = [&] {
    return errors->Count(engine::LogLevel::Error) + errors->Count(engine::LogLevel::Exception);
  };
  try {
    app::StartupOptions options;
    options.contentRoot = assets;
    options.dataDirectory = engine::DataDirectory::FromEnvironment().root();
    options.seed = *seed;
    app::GameHost host(options);
    host.world().Subsystem<engine::Application>().SetHeadless(headless);
    if (!headless && !script) return app::RunInWindow(host, {framesOption->count() > 0 ? *frames : -1, {}}, std::cerr);
    host.Start();
    if (autoplay) {
      app::AutopilotOptions pilot;
      if (framesOption->count() > 0) pilot.frameLimit = *frames;
      pilot.report = [](const std::string& line) { std::cout << line << std::endl; };
      const app::AutopilotResult result = app::Autopilot(host.world(), pilot).Run();
      if (const int count = errorCount(); count > 0) {
        std::cerr << count << (count == 1 ? " error line" : " error lines") << " in the log during the game\n";
        return 1;
      }
      return result.outcome == app::AutopilotResult::Outcome::Victory ? 0 : 1;
    }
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
