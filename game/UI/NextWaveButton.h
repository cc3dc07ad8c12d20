#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/ScopedService.h"

namespace game {

class WaveManager;

// Calls the next wave when the level's waves start by hand; shown while no wave is active. A widget of the
// gameplay window, so it takes the level's wave manager at each opening of the window.
class NextWaveButton : public engine::Component {
 public:
  // Editor field: the button itself.
  engine::Ref<engine::GameObject> visuals;

  ScopedService<WaveManager> waveManager;

  void Inject(engine::Resolver& resolver) override;
  bool InjectsOnDemand() const override { return true; }
  // Bound to the button's press.
  void StartNextWave();
  bool IsSubscribed() const { return isSubscribed; }

  template <class V>
  void Reflect(V& v) {
    v("visuals", visuals);
    v.Method("StartNextWave", &NextWaveButton::StartNextWave);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWaveStarted();
  void OnWaveEnded();
  void ShowVisuals(bool show);
  bool SpawnsWavesManually() const;

  bool isSubscribed = false;
  engine::Ref<WaveManager> subscribedTo;
  bool subscribedToWaveEnd = false;
};

}  // namespace game
