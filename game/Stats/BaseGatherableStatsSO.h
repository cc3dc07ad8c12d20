#pragma once

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/ResourceId.h"

namespace game {

// Tuning of a gatherable resource node.
class BaseGatherableStatsSO : public engine::Asset {
 public:
  // Charges when full; -1 means infinite.
  int maxCharges = 10;
  // One recharge wait refills every charge instead of one.
  bool rechargeAllCharges = true;
  // Seconds per recharge step.
  float rechargeDuration = 2.0f;
  engine::AssetRef<ResourceId> resource;
  int amountPerGather = 1;

  int MaxCharges() const { return maxCharges; }
  bool RechargeAllCharges() const { return rechargeAllCharges; }
  float RechargeDuration() const { return rechargeDuration; }
  const engine::AssetRef<ResourceId>& Resource() const { return resource; }
  int AmountPerGather() const { return amountPerGather; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("maxCharges", maxCharges);
    v("rechargeAllCharges", rechargeAllCharges);
    v("rechargeDuration", rechargeDuration, {"refreshDuration"});
    v("resource", resource);
    v("amountPerGather", amountPerGather);
  }
};

}  // namespace game
