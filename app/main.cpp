#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameHost.h"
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Redoubt"};
  bool headless = false;
  std::string framesText = "10";
  std::string assets;
  cli.add_flag("--headless", headless, "Run the frame loop without a window");
  cli.add_option("--frames", framesText, "Frames to run before exiting (a whole number of 0 or more)");
  cli.add_option("--assets", assets, "Content root (default: ./assets)");
  CLI11_PARSE(cli, argc, argv);

  const std::optional<int> frames = ParseFrameCount(framesText);
  if (!frames) {
    std::cerr << "--frames: expected a whole number of 0 or more, got '" << framesText << "'\n";
    return 2;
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
    app::GameHost host(options);
    host.Start();
    host.world().StepFrames(*frames, 1.0f / 60.0f);
    engine::Log::Info("Ran {} frames", host.world().time().frameCount);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Start-up failed");
    return 1;
  }
  return 0;
}
