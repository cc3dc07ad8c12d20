#pragma once

#include <iosfwd>

#include "window/GameWindow.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

class GameHost;

struct WindowedRunOptions {
  long long frameLimit = -1;  // world frames before it ends; negative: until the window is closed
  window::WindowOptions window;
};

// Escape as the player means it: over a running level it opens the pause window; on the pause or settings
// window it goes back one window; elsewhere it does nothing.
void OnEscape(engine::World& world);

// Starts the game in a window and plays it in real time until the window is closed (the application quits)
// or the frame limit. Without a display it writes why, naming --headless, to `errors` and answers 1 before
// the game starts; else 0.
int RunInWindow(GameHost& host, const WindowedRunOptions& options, std::ostream& errors);

}  // namespace app
