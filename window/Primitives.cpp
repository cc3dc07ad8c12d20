/*
 * Builds the engine's primitive shapes around the origin as plain triangle lists, three vertices
 * per triangle with no index buffer. BuildPrimitive picks the shape and puts it together from flat
 * quads, discs and bands swept around the Y axis, all appending to one vector. Normals are
 * supplied along with positions, not computed from the triangles.
 */
#include "window/Primitives.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace window {

namespace {

using engine::Vector3;

// One segment spans 15 degrees around the axis. kRings counts pole to pole, so a dome uses half of
// it.
constexpr int kSegments = 24;
constexpr int kRings = 12;

// Corners must run around the edge, because the two triangles share the diagonal from a to c.
void Quad(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& normal) {
  for (const Vector3& p : {a, b, c, a, c, d}) out.push_back({p, normal});
}

void Cube(std::vector<MeshVertex>& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      Vector3 n(0.0f);
      n[axis] = sign;
      Vector3 u(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      Vector3 v(0.0f);
      v[(axis + 2) % 3] = 0.5f;
      // For axis 0 and sign 1 the centre is (0.5, 0, 0), u is half a unit of Y and v half a unit
      // of Z. Opposite faces share u and v, so their corners run the same way round in space and
      // the normal tells them apart.
      const Vector3 c = n * 0.5f;
      Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
}

Vector3 Around(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// A band of a surface of revolution between two rings: radius, height and the normal's (outward, up) part.
void Band(std::vector<MeshVertex>& out, float r0, float y0, const Vector3& n0dir, float r1, float y1,
          const Vector3& n1dir) {
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(s + 1) / kSegments;
    // Turns the profile normal to the vertex's angle; its z is unused. Neighbouring segments get
    // matching normals at their shared edge, so the side shades as a smooth curve.
    const auto normal = [](float angle, const Vector3& dir) {
      return Vector3(dir.x * std::cos(angle), dir.y, dir.x * std::sin(angle));
    };
    const MeshVertex p00{Around(a0, r0, y0), normal(a0, n0dir)};
    const MeshVertex p01{Around(a1, r0, y0), normal(a1, n0dir)};
    const MeshVertex p10{Around(a0, r1, y1), normal(a0, n1dir)};
    const MeshVertex p11{Around(a1, r1, y1), normal(a1, n1dir)};
    for (const MeshVertex& v : {p00, p01, p11, p00, p11, p10}) out.push_back(v);
  }
}

// Half a sphere of radius r centred at height yc, the top half when up.
void Dome(std::vector<MeshVertex>& out, float r, float yc, bool up) {
  const float sign = up ? 1.0f : -1.0f;
  // Six bands climb from the equator to the pole, 15 degrees each. In the last one the far ring
  // shrinks to practically a point, leaving one triangle of each pair with next to no area.
  for (int ring = 0; ring < kRings / 2; ++ring) {
    const float t0 = engine::Mathf::PI * 0.5f * static_cast<float>(ring) / (kRings / 2);
    const float t1 = engine::Mathf::PI * 0.5f * static_cast<float>(ring + 1) / (kRings / 2);
    // On a unit sphere the direction from the centre is also the normal, so n0 and n1 serve for
    // both position and shading.
    const Vector3 n0(std::cos(t0), sign * std::sin(t0), 0.0f);
    const Vector3 n1(std::cos(t1), sign * std::sin(t1), 0.0f);
    Band(out, r * n0.x, yc + r * n0.y, n0, r * n1.x, yc + r * n1.y, n1);
  }
}

// A fan around the centre. Its vertices carry their own vertical normal, so a cylinder's rim stays
// a sharp edge; facing is 1 for up and -1 for down.
void Disc(std::vector<MeshVertex>& out, float r, float y, float facing) {
  const Vector3 n(0.0f, facing, 0.0f);
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(s + 1) / kSegments;
    for (const Vector3& p : {Vector3(0.0f, y, 0.0f), Around(a0, r, y), Around(a1, r, y)}) out.push_back({p, n});
  }
}

}  // namespace

// None, or a value with no case here, yields an empty list.
std::vector<MeshVertex> BuildPrimitive(engine::PrimitiveType type) {
  std::vector<MeshVertex> out;
  switch (type) {
    case engine::PrimitiveType::None:
      break;
    case engine::PrimitiveType::Cube:
      Cube(out);
      break;
    case engine::PrimitiveType::Sphere:
      // The halves meet at y = 0 with equal radius and outward normals, so no seam shows in the
      // shading.
      Dome(out, 0.5f, 0.0f, true);
      Dome(out, 0.5f, 0.0f, false);
      break;
    case engine::PrimitiveType::Capsule:
      // A side of height 1 plus two domes of radius 0.5 makes the capsule 2 units tall, as tall as
      // the cylinder below.
      Band(out, 0.5f, -0.5f, Vector3(1.0f, 0.0f, 0.0f), 0.5f, 0.5f, Vector3(1.0f, 0.0f, 0.0f));
      Dome(out, 0.5f, 0.5f, true);
      Dome(out, 0.5f, -0.5f, false);
      break;
    case engine::PrimitiveType::Cylinder:
      Band(out, 0.5f, -1.0f, Vector3(1.0f, 0.0f, 0.0f), 0.5f, 1.0f, Vector3(1.0f, 0.0f, 0.0f));
      Disc(out, 0.5f, 1.0f, 1.0f);
      Disc(out, 0.5f, -1.0f, -1.0f);
      break;
    case engine::PrimitiveType::Plane:
      // 10 by 10 units facing up, while the quad below is 1 by 1 and faces -Z.
      Quad(out, {-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
      break;
    case engine::PrimitiveType::Quad:
      Quad(out, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
           {0.0f, 0.0f, -1.0f});
      break;
  }
  return out;
}

}  // namespace window
