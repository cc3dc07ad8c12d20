/*
 * Applies the base profile's damage to the direct target, then overlaps a sphere at the hit
 * position and damages other objects there, scaled by the source's stats and by distance.
 */
#include "game/Characters/AreaDamageProfile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IDamageable.h"

namespace game {

void AreaDamageProfile::ProcessDamage(IDamageable* target, EntityController* source,
                                      const engine::Vector3& hitPosition) {
  DamageProfile::ProcessDamage(target, source, hitPosition);
  // The splash needs the source's stats.
  if (source == nullptr || !source->Stats()) return;
  const float r = radius * source->Stats()->AreaModifier();
  // Written as a negation so that a NaN radius also stops here, before the division by r.
  if (!(r > 0.0f)) return;
  const int found =
      source->world().Subsystem<engine::PhysicsWorld>().OverlapSphere(hitPosition, r, hitColliderBuffer, targetLayers);
  // A negative maxTargets counts as 0 and splashes nothing.
  const int kept = std::min(found, std::max(maxTargets, 0));
  const float damage = source->Stats()->Damage() * damageMultiplier;
  for (int i = 0; i < kept; ++i) {
    engine::Collider* collider = hitColliderBuffer[static_cast<std::size_t>(i)];
    if (collider == nullptr) continue;
    engine::GameObject& other = collider->gameObject();
    IDamageable* damageable = other.GetComponent<IDamageable>();
    if (damageable == nullptr || damageable == target) continue;
    if (other.tag() == source->gameObject().tag()) continue;
    // With r at 4 and an object 1 away, the curve is read at 0.25. The distance runs to the
    // object's position, not its collider's surface.
    const float factor = falloff.Evaluate(glm::distance(hitPosition, other.transform().position()) / r);
    damageable->TakeDamage(factor * damage);
  }
  hitColliderBuffer.fill(nullptr);
}

}  // namespace game
