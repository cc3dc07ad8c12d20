/*
 * Passes each setting on to the engine and, when asked, to the preferences. The setters apply
 * first and store second, so a failed save does not undo the change. The getters prefer the stored
 * value and fall back to what the engine currently uses.
 */
#include "game/Managers/SettingsManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/services/FileError.h"
#include "engine/services/Preferences.h"

namespace game {

void SettingsManager::Inject(engine::Resolver& resolver) {
  engine::Preferences& prefs = resolver.Resolve<engine::Preferences>();
  engine::Application& app = resolver.Resolve<engine::Application>();
  if (resolver.isChecking()) return;
  preferences = &prefs;
  application = &app;
}

// With only a frame rate of 30 stored, for example, this applies 30 and a volume of 1.0 and writes
// both keys.
void SettingsManager::InitializeDefaultSettings() {
  const int framerate =
      preferences->HasKey(targetFramerateKey) ? preferences->GetInt(targetFramerateKey, DEFAULT_FPS) : DEFAULT_FPS;
  SetTargetFramerate(framerate, true);
  const float volume =
      preferences->HasKey(targetVolumeKey) ? preferences->GetFloat(targetVolumeKey, DEFAULT_VOLUME) : DEFAULT_VOLUME;
  SetTargetVolume(volume, true);
}

// With save false the change reaches the engine only, and GetTargetFramerate still returns the
// stored value if there is one.
void SettingsManager::SetTargetFramerate(int target, bool save) {
  application->SetTargetFrameRate(target);
  if (!save) return;
  preferences->SetInt(targetFramerateKey, target);
  SavePlayerPrefs();
}

int SettingsManager::GetTargetFramerate() const {
  if (preferences->HasKey(targetFramerateKey)) return preferences->GetInt(targetFramerateKey);
  return application->targetFrameRate();
}

void SettingsManager::SetTargetVolume(float target, bool save) {
  engine::AudioListener::SetVolume(world(), target);
  if (!save) return;
  preferences->SetFloat(targetVolumeKey, target);
  SavePlayerPrefs();
}

float SettingsManager::GetTargetVolume() const {
  if (preferences->HasKey(targetVolumeKey)) return preferences->GetFloat(targetVolumeKey);
  return engine::AudioListener::volume(world());
}

void SettingsManager::SavePlayerPrefs() {
  // The settings still apply for this session; only keeping them failed.
  try {
    preferences->Save();
  } catch (const engine::FileError& e) {
    engine::Log::Error("The settings could not be saved: {}", e.what());
  }
}

void SettingsManager::ApplySettings() { application->SetTargetFrameRate(GetTargetFramerate()); }

}  // namespace game
