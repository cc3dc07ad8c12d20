#pragma once

#include "engine/reflect/Asset.h"

namespace game {

// Timing of gathering, shared by the player's gathering and the gatherer workers.
class GathererStats : public engine::Asset {
 public:
  float gatheringDamage = 1.0f;  // carried
  // Fraction of a gather cycle after which the node pays out.
  float animationGatherTriggerDelay = 0.5f;
  // Seconds per gather cycle; content must give more than 0.
  float gatheringDuration = 0.5f;
  // Units a worker deposits into its storage per second; content must give more than 0.
  float depositingSpeed = 5.0f;

  float GatheringDamage() const { return gatheringDamage; }
  float AnimationGatherTriggerDelay() const { return animationGatherTriggerDelay; }
  float GatheringDuration() const { return gatheringDuration; }
  float DepositingSpeed() const { return depositingSpeed; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("gatheringDamage", gatheringDamage);
    v("animationGatherTriggerDelay", animationGatherTriggerDelay);
    v("gatheringDuration", gatheringDuration);
    v("depositingSpeed", depositingSpeed);
  }

 protected:
  void OnAfterLoad() override;
};

}  // namespace game
