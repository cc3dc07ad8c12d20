/*
 * Carries a payout to its gatherer, one step per frame, then credits the wallet, plays the sound
 * and destroys its own object. Initialize stores target, id and amount before it starts Fly,
 * because the coroutine reads them as it runs. The target's position is read anew each frame, so
 * the flight follows a moving gatherer.
 */
#include "game/Gameplay/Gathering/FlyingResource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Vec.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/ISoundManager.h"

namespace game {

void FlyingResource::Inject(engine::Resolver& resolver) {
  ISoundManager* sound = resolver.TryResolve<ISoundManager>();
  if (resolver.isChecking()) return;
  soundManager = sound;
}

void FlyingResource::Initialize(IGatherer& newTarget, const ResourceId* newId, int newAmount) {
  target = &newTarget;
  id = const_cast<ResourceId*>(newId);
  amount = newAmount;
  Fly().Forget();
}

engine::Task<void> FlyingResource::Fly() {
  // Cancelled with this object; a cancelled wait ends the flight without touching it.
  const engine::CancellationToken token = destroyCancellationToken();
  engine::World& w = world();
  const double flightStart = w.time().time;
  while (target && !token.IsCancellationRequested()) {
    engine::Vector3 position = transform().position();
    const engine::Vector3 goal = target->Position();
    if (engine::Vec::Distance(position, goal) <= collectDistance) {
      if (id) target->AddToResourceWallet(id->value, amount);
      if (collectSound && soundManager != nullptr)
        soundManager->PlaySound(collectSound.Get(), position, 1.0f, 0.0f, false);
      w.Destroy(&gameObject());
      co_return;
    }
    const float flying = static_cast<float>(w.time().time - flightStart);
    const float dt = w.time().deltaTime;
    // With the default curve the speed is 0 at launch and reaches flySpeed, 8 units per second,
    // after one second.
    position = engine::Vec::MoveTowards(position, goal, flySpeed * speedCurve.Evaluate(flying) * dt);
    // This is a vertical speed, not an offset: it lifts until about 1.57 seconds, by then adding
    // up to roughly maxHeight, and pulls down after that.
    position.y += std::sin(2.0f * flying) * maxHeight * dt;
    transform().SetPosition(position);
    try {
      co_await engine::NextFrame(w, token);
    } catch (const engine::OperationCanceledException&) {
      co_return;
    }
  }
}

}  // namespace game
