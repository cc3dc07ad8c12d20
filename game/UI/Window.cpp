#include "game/UI/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Window::Open() {
  gameObject().SetActive(true);
  engine::Log::Info("Opened window {}", gameObject().name());
  OnOpened();
}

void Window::Close() {
  // A window already closed is closed again when it stays current; the log tells only real changes.
  const bool wasOpen = gameObject().activeSelf();
  gameObject().SetActive(false);
  if (wasOpen) engine::Log::Info("Closed window {}", gameObject().name());
  OnClosed();
}

}  // namespace game
