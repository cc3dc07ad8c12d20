#pragma once

#include <cstddef>

#include "engine/core/Fwd.h"

namespace engine {

// A per-world service driven by the frame (physics, navigation, animation, scene loading, ...).
// Installed when the world is set up (World::AddSubsystem<T>) and destroyed with the world, after its scenes,
// so components can still unregister from it during teardown. Hooks run in installation order.
class WorldSubsystem {
 public:
  virtual ~WorldSubsystem() = default;

  // First thing in the frame, before time advances (input latching).
  virtual void FrameStart() {}
  // After the components' FixedUpdate of each fixed step.
  virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  // After Update and its task continuations (agents, animators).
  virtual void Advance(float deltaTime) { (void)deltaTime; }
  // Last thing in the frame, after deferred destruction (scene loads and unloads).
  virtual void FrameEnd() {}
};

namespace detail {

std::size_t NextSubsystemKey();

// A small number for each subsystem type, the same in every world, so a world finds a subsystem by index.
template <class T>
std::size_t SubsystemKey() {
  static const std::size_t key = NextSubsystemKey();
  return key;
}

}  // namespace detail

}  // namespace engine
