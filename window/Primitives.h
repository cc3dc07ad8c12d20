#pragma once

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace window {

struct MeshVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
};

// The built-in meshes as triangle lists, in the object's local space: a unit cube; a sphere of diameter 1; a
// capsule and a cylinder of height 2 and radius 0.5 along Y; a 10 x 10 plane on XZ facing up; a unit quad on
// XY facing -Z (towards a camera looking along +Z). None has no triangles.
std::vector<MeshVertex> BuildPrimitive(engine::PrimitiveType type);

}  // namespace window
