#include "engine/core/Application.h"

namespace engine {

Application::Application(World&) {}

void Application::Quit(int exitCode) {
  if (quitRequested_) return;
  quitRequested_ = true;
  exitCode_ = exitCode;
  // Handlers still see a running application, as when a platform announces that it is about to quit.
  quitting.Invoke();
  quitting_ = true;
}

}  // namespace engine
