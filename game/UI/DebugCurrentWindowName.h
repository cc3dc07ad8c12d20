#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LaunchOptions;
class UIManager;
class Window;

// Debug widget: the name of the current window's object. It hides itself on its first frame when the
// launch option of the current launch type switches debug buttons off (without such an option it stays).
class DebugCurrentWindowName : public engine::Component {
 public:
  // Editor field.
  engine::Ref<engine::Text> text;

  UIManager* uiManager = nullptr;
  LaunchOptions* launchOptions = nullptr;

  void Inject(engine::Resolver& resolver) override;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnWindowOpened(Window* window);

  bool subscribed = false;
};

}  // namespace game
