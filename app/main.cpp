// The redoubt program: reads the command line, starts the game and runs it headless for a number of frames,
// through an input script, or with the autopilot. Exit status: 0 done, 1 the game failed, 2 a bad command line.
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/WindowedRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadCommandLine = 2;

// The command line as typed: flags, and option values still as text.
struct Arguments {
  bool headless = false;
  bool autoplay = false;
  std::string frames = "120";  // enough to reach the main menu
  bool framesGiven = false;
  std::string assets;
  std::string script;
  std::string seed;
  bool seedGiven = false;
};

// What the game is run with, every value checked.
struct Launch {
  bool headless = false;
  bool autoplay = false;
  int frames = 0;
  // When --frames was given: the frame limit of the autopilot or of the window.
  std::optional<int> frameLimit;
  std::filesystem::path assets;
  std::optional<app::InputScript> script;
  std::uint64_t seed = engine::World::kDefaultSeed;
};

// Why a command line is refused; main prints it and exits with kExitBadCommandLine.
class BadCommandLine : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Parses the options; nullopt with `status` set when the program should end now (help asked for, or a
// command line the parser refuses, whose message it has printed).
std::optional<Arguments> ParseArguments(int argc, char** argv, int& status) {
  CLI::App cli{"Redoubt"};
  Arguments arguments;
  // Given twice is a mistake for every option, flags included.
  const auto once = CLI::MultiOptionPolicy::Throw;
  cli.add_flag("--headless", arguments.headless, "Run the frame loop without a window")->multi_option_policy(once);
  cli.add_flag("--autoplay", arguments.autoplay,
               "Play the worlds in turn through the menu (needs --headless); exit 0 when every one is won")
      ->multi_option_policy(once);
  CLI::Option* frames =
      cli.add_option(
             "--frames", arguments.frames,
             "Frames to run before exiting (a whole number of 0 or more; default 120); with --autoplay the frame limit")
          ->type_name("N");
  cli.add_option("--assets", arguments.assets,
                 "Content root (default: ./assets of the working directory; scripts/play passes the shipped one)")
      ->type_name("DIR");
  cli.add_option("--script", arguments.script,
                 "Input script to play (timed presses, drags and waits: docs/playing.md) instead of --frames")
      ->type_name("FILE");
  CLI::Option* seed =
      cli.add_option("--seed", arguments.seed, "Seed of the one random source (a whole number of 0 or more)")
          ->type_name("N");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Prints the help, or the refusal with a pointer to --help; every refusal is one exit status.
    const int parserStatus = cli.exit(error);
    status = parserStatus == 0 ? kExitDone : kExitBadCommandLine;
    return std::nullopt;
  }
  arguments.framesGiven = frames->count() > 0;
  arguments.seedGiven = seed->count() > 0;
  return arguments;
}

// A whole number of 0 or more that fits T: "--seed: expected a whole number of 0 or more, got 'abc'", or that
// it is too large, rather than the parser's range dump.
template <class T>
T ReadWholeNumber(const std::string& option, const std::string& text) {
  T value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    throw BadCommandLine(option + ": " + text + " is too large (at most " +
                         std::to_string(std::numeric_limits<T>::max()) + ")");
  }
  bool negative = false;
  if constexpr (std::is_signed_v<T>) negative = value < 0;
  if (text.empty() || ec != std::errc() || ptr != end || negative) {
    throw BadCommandLine(option + ": expected a whole number of 0 or more, got '" + text + "'");
  }
  return value;
}

std::filesystem::path ContentRoot(const std::string& given) {
  const std::filesystem::path root = given.empty() ? "assets" : given;
  std::error_code ec;
  if (std::filesystem::is_directory(root, ec)) return root;
  if (given.empty()) throw BadCommandLine("No content root: there is no ./assets here; pass --assets DIR");
  throw BadCommandLine("--assets: '" + given + "' is not a directory");
}

// Checks the values and how they combine, and reads the input script; BadCommandLine says what is wrong.
Launch CheckArguments(const Arguments& arguments) {
  Launch launch;
  launch.headless = arguments.headless;
  launch.autoplay = arguments.autoplay;
  launch.frames = ReadWholeNumber<int>("--frames", arguments.frames);
  if (arguments.framesGiven) launch.frameLimit = launch.frames;
  if (arguments.seedGiven) launch.seed = ReadWholeNumber<std::uint64_t>("--seed", arguments.seed);
  if (arguments.autoplay && !arguments.headless) {
    throw BadCommandLine("--autoplay: needs --headless (the autopilot plays without a window)");
  }
  if (arguments.autoplay && !arguments.script.empty()) {
    throw BadCommandLine("--autoplay: cannot be combined with --script");
  }
  if (!arguments.script.empty()) {
    try {
      launch.script = app::InputScript::Load(arguments.script);
    } catch (const std::exception& e) {
      throw BadCommandLine(std::string("--script: ") + e.what());
    }
  }
  launch.assets = ContentRoot(arguments.assets);
  return launch;
}

// Plays the worlds in turn; fails on anything but winning them all, and on any error line in the log even after one.
int RunAutopilot(app::GameHost& host, const Launch& launch, const engine::LogCapture& errors) {
  app::AutopilotOptions pilot;
  if (launch.frameLimit) pilot.frameLimit = *launch.frameLimit;
  pilot.report = [](const std::string& line) { std::cout << line << std::endl; };
  const app::AutopilotResult result = app::Autopilot(host.world(), pilot).RunWorlds();
  if (const int count = errors.Count(engine::LogLevel::Error) + errors.Count(engine::LogLevel::Exception); count > 0) {
    std::cerr << count << (count == 1 ? " error line" : " error lines") << " in the log during the game\n";
    return kExitFailed;
  }
  return result.outcome == app::AutopilotResult::Outcome::Victory ? kExitDone : kExitFailed;
}

// Fails when the script stops short, the game quitting under it included.
int RunScript(app::GameHost& host, const app::InputScript& script) {
  const app::InputScript::Result result = script.Run(host.world());
  if (!result.completed) {
    engine::Log::Error("The input script stopped at {}", result.failure);
    return kExitFailed;
  }
  engine::Log::Info("Input script done after {} frames", result.frames);
  engine::Log::Info("Ran {} frames", host.world().time().frameCount);
  return kExitDone;
}

// Steps the frames, or fewer when the game asks to end; then its status (a failed start-up's 1, say) is ours.
int RunFrames(app::GameHost& host, int frames) {
  engine::World& world = host.world();
  const auto& application = world.Subsystem<engine::Application>();
  for (int frame = 0; frame < frames && !application.isQuitting(); ++frame) world.Step(app::InputScript::kFrameStep);
  engine::Log::Info("Ran {} frames", world.time().frameCount);
  return application.isQuitting() ? application.exitCode() : kExitDone;
}

int Play(const Launch& launch) {
  // Counts the error lines of an autoplayed game, still printing them; made before the game so none is missed.
  std::optional<engine::LogCapture> errors;
  if (launch.autoplay) errors.emplace(true);
  app::StartupOptions options;
  options.contentRoot = launch.assets;
  options.dataDirectory = engine::DataDirectory::FromEnvironment().root();
  options.seed = launch.seed;
  app::GameHost host(options);
  host.world().Subsystem<engine::Application>().SetHeadless(launch.headless);
  if (!launch.headless && !launch.script) {
    const int opened = app::RunInWindow(host, {launch.frameLimit.value_or(-1), {}}, std::cerr);
    const auto& application = host.world().Subsystem<engine::Application>();
    return opened != kExitDone || !application.isQuitting() ? opened : application.exitCode();
  }
  if (launch.script && !launch.headless) engine::Log::Info("An input script plays without a window");
  host.Start();
  if (launch.autoplay) return RunAutopilot(host, launch, *errors);
  if (launch.script) return RunScript(host, *launch.script);
  return RunFrames(host, launch.frames);
}

}  // namespace

int main(int argc, char** argv) {
  int status = kExitDone;
  const std::optional<Arguments> arguments = ParseArguments(argc, argv, status);
  if (!arguments) return status;
  std::optional<Launch> launch;
  try {
    launch = CheckArguments(*arguments);
  } catch (const BadCommandLine& refusal) {
    std::cerr << refusal.what() << "\n";
    return kExitBadCommandLine;
  }
  try {
    return Play(*launch);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, "Start-up failed");
    return kExitFailed;
  }
}
