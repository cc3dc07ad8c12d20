#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class UIManager;

// Opens the window whose class name is chosen in the editor, with history, when its button is pressed.
class OpenWindowButton : public engine::Component {
 public:
  // Editor field: one of WindowTypeNames(), matched exactly.
  std::string selectedWindowTypeName;

  UIManager* uiManager = nullptr;

  // The names of the concrete window classes, as the editor offers them.
  static std::vector<std::string_view> WindowTypeNames();

  void Inject(engine::Resolver& resolver) override;
  void OpenSelectedWindow();

  template <class V>
  void Reflect(V& v) {
    v("selectedWindowTypeName", selectedWindowTypeName);
    v.Method("OpenSelectedWindow", &OpenWindowButton::OpenSelectedWindow);
  }
};

}  // namespace game
