#pragma once

#include "engine/core/Component.h"

namespace game {

class SaveLoadSystem;

// Drops the saved run and writes the save.
class AbandonActiveRunButton : public engine::Component {
 public:
  void Inject(engine::Resolver& resolver) override;
  void Pressed();

  template <class V>
  void Reflect(V& v) {
    v.Method("Pressed", &AbandonActiveRunButton::Pressed);
  }

 private:
  SaveLoadSystem* saveLoadSystem = nullptr;
};

}  // namespace game
