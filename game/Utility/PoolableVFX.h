#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Task.h"
#include "game/Utility/GameObjectPool.h"
#include "game/Utility/IPoolable.h"

namespace game {

// A pooled one-shot particle effect that returns itself to its pool once its effect has played.
class PoolableVFX : public engine::Component, public IPoolable {
 public:
  engine::Ref<engine::ParticleSystem> particles;
  // The instance's own local scale, captured on the first Initialize; zero until then.
  engine::Vector3 cachedScale{0.0f, 0.0f, 0.0f};

  // Plays the effect (children included) and returns it to its pool after the system's duration in game
  // time; captures the base scale the first time.
  void Initialize();
  // Local scale = the base scale times `scale`.
  void SetScale(float scale);
  void SetPool(std::shared_ptr<GameObjectPool> pool) override { this->pool = std::move(pool); }
  // Stops and clears the effect (children included), then goes back to its pool when it has one.
  void ReturnToPool() override;

  const std::shared_ptr<GameObjectPool>& Pool() const { return pool; }

  template <class V>
  void Reflect(V& v) {
    v("particles", particles);
  }

 private:
  engine::Task<void> ReturnAfterDuration(float seconds, unsigned use);

  std::shared_ptr<GameObjectPool> pool;
  // Bumped by Initialize and ReturnToPool, so a wait left from an earlier use returns nothing.
  unsigned use = 0;
};

}  // namespace game
