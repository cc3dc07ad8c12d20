/*
 * Links the frame-rate and volume controls to the settings manager. Injection has to come first,
 * since it supplies both the settings and the run. After that, opening and closing pause and
 * unpause the run, while enabling and disabling attach and detach the control handlers.
 */
#include "game/UI/SettingsWindow.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Managers/SettingsManager.h"

namespace game {

void SettingsWindow::Inject(engine::Resolver& resolver) {
  IPauseCounter& run = resolver.Resolve<IPauseCounter>();
  SettingsManager& settings = resolver.Resolve<SettingsManager>();
  // Both lookups come before this return, so a checking pass still tries them but leaves the
  // window's bindings as they were.
  if (resolver.isChecking()) return;
  gameplayLoopManager.Bind(run, resolver);
  settingsManager = &settings;
}

void SettingsWindow::OnOpened() {
  if (IPauseCounter* run = gameplayLoopManager.Get()) run->Pause();
}

void SettingsWindow::OnClosed() {
  if (IPauseCounter* run = gameplayLoopManager.Get()) run->Unpause(false);
}

void SettingsWindow::OnEnable() {
  // Never injected yet (shown by content before any opening): nothing to show or store.
  if (settingsManager == nullptr) return;
  InitializeSettings();
  if (fpsToggleButton) fpsToggleButton->onOptionSelected.Add(this, &SettingsWindow::OnFpsOptionSelected);
  if (volumeSlider) volumeSlider->onValueChanged.AddListener(this, &SettingsWindow::OnVolumeSliderChanged);
}

void SettingsWindow::OnDisable() {
  // Without this, the refill at the next OnEnable would be written back as if the player had
  // chosen it.
  if (fpsToggleButton) fpsToggleButton->onOptionSelected.Remove(this, &SettingsWindow::OnFpsOptionSelected);
  if (volumeSlider) volumeSlider->onValueChanged.RemoveListener(this, &SettingsWindow::OnVolumeSliderChanged);
}

void SettingsWindow::InitializeSettings() {
  // With options 30 and 60, a stored 60 selects the second. A stored 45 matches neither, so the
  // button shows 30 while the stored value stays 45.
  if (fpsToggleButton) fpsToggleButton->SelectOptionOrDefault(settingsManager->GetTargetFramerate());
  if (volumeSlider) volumeSlider->SetValue(settingsManager->GetTargetVolume());
}

void SettingsWindow::OnFpsOptionSelected(const ToggleOption<int>& option) {
  settingsManager->SetTargetFramerate(option.Value(), true);
}

void SettingsWindow::OnVolumeSliderChanged(float value) { settingsManager->SetTargetVolume(value, true); }

}  // namespace game
