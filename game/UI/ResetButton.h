#pragma once

#include "engine/core/Component.h"

namespace engine {
class Application;
}

namespace game {

class LaunchOptions;
class SaveLoadSystem;

// Debug only: deletes the save and quits. Shown only when the launch option enables debug buttons.
class ResetButton : public engine::Component {
 public:
  void Inject(engine::Resolver& resolver) override;
  void ResetSaveFile();

  template <class V>
  void Reflect(V& v) {
    v.Method("ResetSaveFile", &ResetButton::ResetSaveFile);
  }

 protected:
  void Awake() override;

 private:
  SaveLoadSystem* saveLoadSystem = nullptr;
  LaunchOptions* launchOptions = nullptr;
  engine::Application* application = nullptr;
};

}  // namespace game
