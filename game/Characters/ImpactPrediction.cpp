/*
 * Stores the starting scale in Awake so SetScale calls do not compound: 2 then 3 ends at three
 * times it.
 */
#include "game/Characters/ImpactPrediction.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void ImpactPrediction::Awake() { cachedScale = Scaled().localScale(); }

void ImpactPrediction::SetScale(float scale) { Scaled().SetLocalScale(cachedScale * scale); }

void ImpactPrediction::HandleDestruction() { world().Destroy(&gameObject()); }

}  // namespace game
