#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/UI/ScopedService.h"
#include "game/UI/ToggleButton.h"
#include "game/UI/Window.h"

namespace game {

class IPauseCounter;
class SettingsManager;

// The frame-rate choice and the master volume, bound to the stored settings while the window is shown; it
// pauses the run like the pause window, so only a level scope can inject it.
class SettingsWindow : public Window {
 public:
  // Editor fields.
  engine::Ref<ToggleButton<int>> fpsToggleButton;
  engine::Ref<engine::Slider> volumeSlider;

  // The level's run, while its scope lives.
  ScopedService<IPauseCounter> gameplayLoopManager;
  // The application's settings.
  SettingsManager* settingsManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void OnOpened() override;
  void OnClosed() override;
  // Shows the stored values; runs before the handlers are attached, so it stores nothing.
  void InitializeSettings();
  void OnFpsOptionSelected(const ToggleOption<int>& option);
  void OnVolumeSliderChanged(float value);

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
    v("fpsToggleButton", fpsToggleButton);
    v("volumeSlider", volumeSlider);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
