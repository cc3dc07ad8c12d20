/*
 * Backs the debug buttons that skip a wave or restart the level. Inject requires the launch
 * options but takes the three level services as optional, and the button methods fetch them from
 * their scoped holders at the time of the call, checking them before use.
 */
#include "game/UI/GameplayDebugUI.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Managers/LaunchOptions.h"

namespace game {

namespace {

// A level without the service leaves the widget without it.
template <class T>
void BindIfPresent(ScopedService<T>& held, T* resolved, engine::Resolver& resolver) {
  // Emptying the holder first means a service absent from this level does not leave the last
  // level's one bound.
  held = {};
  if (resolved != nullptr) held.Bind(*resolved, resolver);
}

}  // namespace

void GameplayDebugUI::Inject(engine::Resolver& resolver) {
  LaunchOptions& options = resolver.Resolve<LaunchOptions>();
  WaveManager* waves = resolver.TryResolve<WaveManager>();
  ResourceManager* resources = resolver.TryResolve<ResourceManager>();
  GameplayLoopManager* loop = resolver.TryResolve<GameplayLoopManager>();
  if (resolver.isChecking()) return;
  launchOptions = &options;
  BindIfPresent(waveManager, waves, resolver);
  BindIfPresent(resourceManager, resources, resolver);
  BindIfPresent(gameplayLoopManager, loop, resolver);
}

void GameplayDebugUI::Start() {
  // Missing launch options count as a no, so the widget hides itself.
  gameObject().SetActive(launchOptions != nullptr && launchOptions->ShowsDebugButtons());
}

void GameplayDebugUI::SkipWave() {
  WaveManager* waves = waveManager.Get();
  ResourceManager* resources = resourceManager.Get();
  // Tests all that the next line dereferences: the wave manager, the resource manager and its
  // wallet.
  REDOUBT_FAIL_IF(waves == nullptr || resources == nullptr || !resources->Wallet(), "No level to skip a wave of");
  waves->DebugSkipWave(*resources->Wallet());
}

void GameplayDebugUI::Reload() {
  GameplayLoopManager* loop = gameplayLoopManager.Get();
  // Restart needs the loop manager alone, so the wave and resource services are not checked here.
  REDOUBT_FAIL_IF(loop == nullptr, "No level to reload");
  loop->Restart();
}

}  // namespace game
