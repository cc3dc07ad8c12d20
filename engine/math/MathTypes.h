/*
 * Supplies the full glm definitions behind the names in MathFwd.h, plus Color, and starts the Vec
 * namespace with constant directions that Vec.h extends with functions.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"
#include "engine/math/MathFwd.h"

namespace engine {

// Axis directions: Y up, Z forward, X right.
namespace Vec {
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
// Equals up x forward, the order in which Quat::LookRotation builds its x axis, so these three
// signs must change together.
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
}  // namespace Vec

}  // namespace engine
