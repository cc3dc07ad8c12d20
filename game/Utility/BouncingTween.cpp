/*
 * Sets the height from a sine of the game clock, not by adding steps, so frame rate causes no
 * drift.
 */
#include "game/Utility/BouncingTween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {

void BouncingTween::Start() { startPosition = transform().position(); }

void BouncingTween::Update() {
  const float t = static_cast<float>(world().time().time);
  // With the defaults, time 0.25 gives sin(PI / 2) = 1 and a height 0.5 above the start.
  const float y = startPosition.y + amplitude * std::sin(phaseOffset + frequency * t * 2.0f * engine::Mathf::PI);
  const engine::Vector3 current = transform().position();
  // Only x and z are used from this; the height comes from the captured start in both modes.
  const engine::Vector3 base = useRelativePosition ? startPosition : current;
  transform().SetPosition({base.x, y, base.z});
}

}  // namespace game
