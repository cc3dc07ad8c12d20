#pragma once

#include "game/Generic/Manager.h"

namespace engine {
class Application;
}

namespace game {

// Remembers that the application is quitting, so that no scene load starts during shutdown.
class ApplicationStateManager : public Manager {
 public:
  bool IsQuitting() const { return isQuitting; }
  // What the platform's quit notice does; also for tests.
  void OnApplicationQuit() { isQuitting = true; }

  void Inject(engine::Resolver& resolver) override;

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Application* application = nullptr;
  bool isQuitting = false;
};

}  // namespace game
