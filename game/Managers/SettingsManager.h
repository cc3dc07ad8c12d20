#pragma once

#include <string_view>

#include "game/Generic/Manager.h"

namespace engine {
class Application;
class Preferences;
}  // namespace engine

namespace game {

// The player's frame rate and master volume, kept in the preferences and applied to the engine.
class SettingsManager : public Manager {
 public:
  static constexpr std::string_view targetFramerateKey = "TargetFramerate";
  static constexpr std::string_view targetVolumeKey = "TargetVolume";
  static constexpr int DEFAULT_FPS = 60;
  static constexpr float DEFAULT_VOLUME = 1.0f;

  void Inject(engine::Resolver& resolver) override;

  // The stored values (or the defaults) applied and stored, so both keys exist after the first start.
  void InitializeDefaultSettings();
  void SetTargetFramerate(int target, bool save);
  int GetTargetFramerate() const;
  void SetTargetVolume(float target, bool save);
  float GetTargetVolume() const;
  // Writes the preferences; a failure is logged as an error and the game goes on.
  void SavePlayerPrefs();
  // The frame rate only.
  void ApplySettings();

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 private:
  engine::Preferences* preferences = nullptr;
  engine::Application* application = nullptr;
};

}  // namespace game
