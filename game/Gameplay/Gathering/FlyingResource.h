#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Gameplay/Gathering/IGatherer.h"
#include "game/Generic/ResourceId.h"

namespace game {

class ISoundManager;

// The visible payout of a resource node: it homes on its gatherer, credits the gatherer's wallet on
// arrival and destroys itself. A gatherer that goes away mid-flight receives nothing.
class FlyingResource : public engine::Component {
 public:
  // Editor fields.
  float collectDistance = 0.5f;
  float maxHeight = 10.0f;
  float flySpeed = 8.0f;
  engine::AssetRef<engine::AudioClip> collectSound;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  void Inject(engine::Resolver& resolver) override;
  void SetSoundManager(ISoundManager* manager) { soundManager = manager; }

  // Starts the flight towards `target` (an engine object, held weakly); it ends with this object.
  void Initialize(IGatherer& target, const ResourceId* id, int amount);

  IGatherer* Target() const { return target.Get(); }
  int Amount() const { return amount; }

  template <class V>
  void Reflect(V& v) {
    v("collectDistance", collectDistance);
    v("maxHeight", maxHeight);
    v("flySpeed", flySpeed);
    v("collectSound", collectSound);
    v("speedCurve", speedCurve);
  }

 private:
  engine::Task<void> Fly();

  ISoundManager* soundManager = nullptr;
  engine::Ref<IGatherer> target;
  engine::AssetRef<ResourceId> id;
  int amount = 0;
};

}  // namespace game
