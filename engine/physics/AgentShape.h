#pragma once

namespace engine {

// The upright capsule a walking agent takes up and what it can walk over: a character controller's capsule,
// a navigation agent's body in the crowd, and the agent a navigation mesh is baked for. Each holder names the
// fields in its content as it always has.
struct AgentShape {
  float radius = 0.5f;
  float height = 2.0f;
  // Highest ledge it steps up or down.
  float maxClimb = 0.4f;
  // Steepest walkable slope, degrees.
  float maxSlope = 45.0f;
};

}  // namespace engine
