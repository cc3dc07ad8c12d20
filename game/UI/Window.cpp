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
  gameObject().SetActive(false);
  engine::Log::Info("Closed window {}", gameObject().name());
  OnClosed();
}

}  // namespace game
