/*
 * Plays the game in a window and ties Escape to the UI's windows. RunInWindow builds the loop,
 * hooks OnEscape to it, starts the host and stays in the loop until that ends. Its 0 tells only
 * that the loop ended; main's Play then looks at the application's exit code.
 */
#include "app/WindowedRun.h"

#include <ostream>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/UIManager.h"
#include "window/WindowError.h"
#include "window/WindowLoop.h"

namespace app {

void OnEscape(engine::World& world) {
  auto* ui = world.FindAnyObjectByType<game::UIManager>(true);
  if (ui == nullptr) return;
  game::Window* current = ui->CurrentWindow();
  if (dynamic_cast<game::PauseWindow*>(current) != nullptr || dynamic_cast<game::SettingsWindow*>(current) != nullptr) {
    ui->Return();
    return;
  }
  // Also returns when no window is current, since dynamic_cast of null gives null.
  if (dynamic_cast<game::GameplayWindow*>(current) == nullptr) return;
  game::PauseWindow* pause = nullptr;
  ui->TryOpenWindow(pause, true);
}

int RunInWindow(GameHost& host, const WindowedRunOptions& options, std::ostream& errors) {
  std::unique_ptr<window::WindowLoop> loop;
  try {
    loop = std::make_unique<window::WindowLoop>(host.world(), host.content().contentRoot(), options.window);
  } catch (const window::WindowError& e) {
    errors << "Cannot open the game's window: " << e.what() << ". Run with --headless to play without one.\n";
    return 1;
  }
  engine::World& world = host.world();
  loop->onEscape = [&world] { OnEscape(world); };
  host.Start();
  const long long frames = loop->Run(options.frameLimit);
  engine::Log::Info("Ran {} frames in the window", frames);
  return 0;
}

}  // namespace app
