#pragma once

// The engine's vector, quaternion and matrix types by name only, for headers that pass them by reference;
// what computes with them includes engine/math/MathTypes.h.
#include <glm/fwd.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructor order is (w, x, y, z)
using Matrix4x4 = glm::mat4;

}  // namespace engine
