#include "game/Utility/PoolableVFX.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"
#include "engine/tasks/Awaitables.h"

namespace game {

void PoolableVFX::Initialize() {
  ++use;
  ReturnAfterDuration(particles ? particles->main().duration : 0.0f, use).Forget();
  if (particles) particles->Play(true);
  if (engine::Vec::Equals(cachedScale, engine::Vec::zero)) cachedScale = transform().localScale();
}

void PoolableVFX::SetScale(float scale) { transform().SetLocalScale(cachedScale * scale); }

void PoolableVFX::ReturnToPool() {
  ++use;  // a wait still pending must not release the instance a second time
  if (particles) particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  if (pool) pool->Release(gameObject());
}

engine::Task<void> PoolableVFX::ReturnAfterDuration(float seconds, unsigned forUse) {
  // Cancelled (silently) when the effect's object is destroyed.
  co_await engine::Delay(world(), seconds, engine::DelayType::Scaled, destroyCancellationToken());
  if (forUse == use) ReturnToPool();
}

}  // namespace game
