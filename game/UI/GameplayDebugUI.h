#pragma once

#include "engine/core/Component.h"
#include "game/UI/ScopedService.h"

namespace game {

class GameplayLoopManager;
class LaunchOptions;
class ResourceManager;
class WaveManager;

// Debug widget of the gameplay window: skip-wave and reload buttons. On its first frame it stays only when
// the launch option of the current launch type enables debug buttons. It needs the level's services, which
// it holds only while the level's scope lives.
class GameplayDebugUI : public engine::Component {
 public:
  LaunchOptions* launchOptions = nullptr;
  ScopedService<WaveManager> waveManager;
  ScopedService<ResourceManager> resourceManager;
  ScopedService<GameplayLoopManager> gameplayLoopManager;

  bool InjectsOnDemand() const override { return true; }
  void Inject(engine::Resolver& resolver) override;

  // Skips the current wave, paying the run wallet as the wave manager's debug skip does.
  void SkipWave();
  void Reload();

  template <class V>
  void Reflect(V& v) {
    v.Method("SkipWave", &GameplayDebugUI::SkipWave);
    v.Method("Reload", &GameplayDebugUI::Reload);
  }

 protected:
  void Start() override;
};

}  // namespace game
