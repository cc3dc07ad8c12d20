#pragma once

#include "engine/core/Component.h"

namespace game {

class UIManager;

// Goes back to the previous window when its button is pressed; with an empty history nothing happens.
class BackButton : public engine::Component {
 public:
  UIManager* uiManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void OpenPreviousWindow();

  template <class V>
  void Reflect(V& v) {
    v.Method("OpenPreviousWindow", &BackButton::OpenPreviousWindow);
  }
};

}  // namespace game
