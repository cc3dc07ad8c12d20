#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/UI/AutomaticTimer.h"
#include "game/UI/ScopedService.h"

namespace game {

class WaveManager;

// The wave count "{current}/{total}" and, in automatic mode, the count-down to the next wave. A widget of
// the gameplay window, so it takes the level's wave manager at each opening of the window.
class WaveDisplay : public engine::Component {
 public:
  // Editor fields; the timer sits on an object of its own that the display shows and hides.
  engine::Ref<engine::Text> text;
  engine::Ref<AutomaticTimer> timer;

  ScopedService<WaveManager> waveManager;

  void Inject(engine::Resolver& resolver) override;
  bool InjectsOnDemand() const override { return true; }

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("timer", timer);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // While the wave manager holds its waves the count-down stands still, and it follows the manager again
  // once released.
  void Update() override;

 private:
  void OnCurrentWaveChanged();
  void RefreshWaveCount();
  void RefreshTimer();

  engine::Ref<WaveManager> subscribedTo;
  bool wasPaused = false;
};

}  // namespace game
