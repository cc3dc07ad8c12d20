/*
 * Turns a collider's local description and its object's pose into a WorldShape, then answers
 * geometric questions about that shape: nearest points, containment, bounds and triangles.
 * MakeWorldShape comes first, and the other shape functions read the radii, extents, segment ends
 * or normal it worked out. The result is a snapshot, so it has to be made again once the object
 * moves, turns or is scaled. Mesh vertices and indices stay in the ColliderGeometry, which is why
 * the functions that walk a mesh take it beside the shape. Nothing is kept between calls; the
 * triangle builders only append to the caller's vectors.
 */
#include "engine/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

Vector3 AxisVector(int axis) {
  Vector3 v(0.0f);
  v[std::clamp(axis, 0, 2)] = 1.0f;
  return v;
}

// Adds a triangle, flipped if needed so its normal points away from `inside`.
void AddOutward(std::vector<Vector3>& vertices, std::vector<int>& triangles, const Vector3& a, const Vector3& b,
                const Vector3& c, const Vector3& inside) {
  // The cross product's sign against the direction from `inside` decides the winding. With inside
  // at the origin, a = (0,0,1), b = (0,1,1) and c = (1,0,1), n is (0,0,-1) and the dot is -1, so
  // the triangle is stored as a, c, b. Callers can therefore list corners in either direction, as
  // long as `inside` lies off the triangle's plane.
  const Vector3 n = glm::cross(b - a, c - a);
  const bool flip = glm::dot(n, a - inside) < 0.0f;
  // Taken before the pushes, so the indices stay right when the vectors already hold other shapes.
  // Each triangle gets three vertices of its own; none are shared with its neighbours.
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(flip ? c : b);
  vertices.push_back(flip ? b : c);
  triangles.push_back(base);
  triangles.push_back(base + 1);
  triangles.push_back(base + 2);
}

void AppendBox(const WorldShape& s, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
    // +x, -y, +z. The face table depends on this numbering.
    const Vector3 local((i & 1) ? s.halfExtents.x : -s.halfExtents.x, (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                        (i & 4) ? s.halfExtents.z : -s.halfExtents.z);
    corners[i] = s.position + s.rotation * local;
  }
  // Each face as two triangles of corner indices.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    // Both triangles share the diagonal from f[0] to f[2], so a face's four corners must be listed
    // in order around its edge.
    AddOutward(vertices, triangles, corners[f[0]], corners[f[1]], corners[f[2]], s.position);
    AddOutward(vertices, triangles, corners[f[0]], corners[f[2]], corners[f[3]], s.position);
  }
}

// A latitude-longitude sphere whose two hemispheres are pushed apart by `halfSegment` along `up`.
void AppendRoundShape(const WorldShape& s, const Vector3& up, float halfSegment, std::vector<Vector3>& vertices,
                      std::vector<int>& triangles) {
  constexpr int kSlices = 12;
  constexpr int kStacks = 8;
  // The helper axis must not be nearly parallel to `up`, or the cross product would shrink towards
  // zero and could not be normalized. Y serves until `up` itself leans close to Y, then X takes
  // over.
  const Vector3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, Vector3(0, 1, 0)))
                                             : glm::normalize(glm::cross(up, Vector3(1, 0, 0)));
  const Vector3 side2 = glm::cross(up, side);
  auto point = [&](int stack, int slice) {
    const float phi = 3.14159265f * static_cast<float>(stack) / kStacks;  // 0 at the top
    const float theta = 6.28318531f * static_cast<float>(slice) / kSlices;
    const float ring = std::sin(phi);
    const float h = std::cos(phi);
    const float shift = stack <= kStacks / 2 ? halfSegment : -halfSegment;
    return s.position + up * (h * s.radius + shift) +
           (side * std::cos(theta) + side2 * std::sin(theta)) * (ring * s.radius);
  };
  // A sphere comes to 12 * (8 * 2 - 2) = 168 triangles, since the first and last rows give one
  // triangle per slice instead of two.
  for (int stack = 0; stack < kStacks; ++stack) {
    for (int slice = 0; slice < kSlices; ++slice) {
      const Vector3 a = point(stack, slice);
      const Vector3 b = point(stack, slice + 1);
      const Vector3 c = point(stack + 1, slice + 1);
      const Vector3 d = point(stack + 1, slice);
      // Rows at the poles collapse to a point; skip the degenerate halves.
      if (stack != 0) AddOutward(vertices, triangles, a, b, c, s.position);
      if (stack != kStacks - 1) AddOutward(vertices, triangles, a, c, d, s.position);
    }
  }
  if (halfSegment > 0.0f) {
    // The straight band between the hemispheres.
    for (int slice = 0; slice < kSlices; ++slice) {
      const float t0 = 6.28318531f * static_cast<float>(slice) / kSlices;
      const float t1 = 6.28318531f * static_cast<float>(slice + 1) / kSlices;
      const Vector3 r0 = (side * std::cos(t0) + side2 * std::sin(t0)) * s.radius;
      const Vector3 r1 = (side * std::cos(t1) + side2 * std::sin(t1)) * s.radius;
      const Vector3 top = s.position + up * halfSegment;
      const Vector3 bottom = s.position - up * halfSegment;
      AddOutward(vertices, triangles, top + r0, top + r1, bottom + r1, s.position);
      AddOutward(vertices, triangles, top + r0, bottom + r1, bottom + r0, s.position);
    }
  }
}

}  // namespace

WorldShape MakeWorldShape(const ColliderGeometry& g, const Vector3& objectPosition, const Quaternion& objectRotation,
                          const Vector3& lossyScale) {
  WorldShape s;
  s.type = g.type;
  // Sizes use the scale's magnitude so a mirrored object keeps positive extents, while the centre
  // below uses the signed scale so that its offset is mirrored. A centre of (1,0,0) under a scale
  // of (-2,1,1) moves to (-2,0,0) before rotation, and the box is still twice as wide.
  const Vector3 scale = glm::abs(lossyScale);
  s.scale = scale;
  // Has to be set before the position, which rotates the centre offset by it. With ignoreRotation
  // the offset stays along the world axes too.
  s.rotation = g.ignoreRotation ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : objectRotation;
  s.position = objectPosition + s.rotation * (g.center * lossyScale);
  switch (g.type) {
    case ColliderShapeType::Box:
      s.halfExtents = glm::abs(g.size) * scale * 0.5f;
      break;
    case ColliderShapeType::Sphere:
      // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with
      // scale (1,3,2) gives 1.5.
      s.radius = std::abs(g.radius) * std::max({scale.x, scale.y, scale.z});
      break;
    case ColliderShapeType::Capsule: {
      s.axis = std::clamp(g.direction, 0, 2);
      const int a1 = (s.axis + 1) % 3;
      const int a2 = (s.axis + 2) % 3;
      s.radius = std::abs(g.radius) * std::max(scale[a1], scale[a2]);
      // The height counts both caps, so it can't be less than the diameter; this keeps halfSegment
      // from going negative. Radius 0.5 and height 2 give a halfSegment of 0.5, while height 0.6
      // is raised to 1 and gives 0, a capsule that is just a sphere.
      const float height = std::max(std::abs(g.height) * scale[s.axis], 2.0f * s.radius);
      s.halfSegment = height * 0.5f - s.radius;
      const Vector3 offset = s.rotation * (AxisVector(s.axis) * s.halfSegment);
      s.segmentA = s.position + offset;
      s.segmentB = s.position - offset;
      break;
    }
    case ColliderShapeType::Plane:
      // Replaces the position computed above, so the collider's centre has no effect on a plane.
      s.position = objectPosition;
      s.normal = glm::normalize(s.rotation * Vector3(0.0f, 1.0f, 0.0f));
      break;
    case ColliderShapeType::Mesh:
      s.position = objectPosition;
      break;
  }
  return s;
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of almost no length would divide by nearly zero. A capsule whose cap centres
  // coincide ends up here and behaves as a sphere around that point.
  if (len2 <= 1e-12f) return a;
  const float t = std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Real-Time Collision Detection, 5.1.5: region tests on the triangle's Voronoi regions.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a;
  const Vector3 ac = c - a;
  const Vector3 ap = p - a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  // vc, vb and va are the weights of c, b and a, up to a common factor; one that is not positive
  // puts the point beyond the opposite edge. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
  // (1,-1,0), d1 is 4, d3 is -12 and vc is -64, so the answer lies 4/16 along ab, at (1,0,0).
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = va + vb + vc;
  if (std::abs(denom) < 1e-20f) return a;
  const float v = vb / denom;
  const float w = vc / denom;
  return a + ab * v + ac * w;
}

Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& point) {
  switch (s.type) {
    case ColliderShapeType::Box: {
      const Vector3 local = glm::inverse(s.rotation) * (point - s.position);
      const Vector3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
      // Clamping changed nothing, so the point is inside or on the surface. Returning the input
      // avoids the rounding of a trip through local space and back.
      if (clamped == local) return point;
      return s.position + s.rotation * clamped;
    }
    case ColliderShapeType::Sphere:
    case ColliderShapeType::Capsule: {
      const Vector3 core =
          s.type == ColliderShapeType::Sphere ? s.position : ClosestPointOnSegment(point, s.segmentA, s.segmentB);
      const Vector3 d = point - core;
      const float len = glm::length(d);
      // Also covers a point exactly on the core, where the division below would be by zero.
      if (len <= s.radius) return point;
      return core + d * (s.radius / len);
    }
    case ColliderShapeType::Plane: {
      // Signed distance above the plane, which holds only because MakeWorldShape normalizes the
      // normal.
      const float height = glm::dot(point - s.position, s.normal);
      if (height <= 0.0f) return point;
      return point - s.normal * height;
    }
    case ColliderShapeType::Mesh:
      break;
  }
  return point;
}

bool ContainsPoint(const WorldShape& s, const Vector3& point) {
  switch (s.type) {
    case ColliderShapeType::Box: {
      const Vector3 local = glm::abs(glm::inverse(s.rotation) * (point - s.position));
      // A point on the surface is not contained, and a box with a zero extent contains nothing.
      return local.x < s.halfExtents.x && local.y < s.halfExtents.y && local.z < s.halfExtents.z;
    }
    case ColliderShapeType::Sphere: {
      const Vector3 d = point - s.position;
      return glm::dot(d, d) < s.radius * s.radius;
    }
    case ColliderShapeType::Capsule: {
      const Vector3 d = point - ClosestPointOnSegment(point, s.segmentA, s.segmentB);
      return glm::dot(d, d) < s.radius * s.radius;
    }
    case ColliderShapeType::Plane:
      return glm::dot(point - s.position, s.normal) < 0.0f;
    case ColliderShapeType::Mesh:
      return false;
  }
  return false;
}

Vector3 ClosestPointOnMesh(const WorldShape& s, const ColliderGeometry& g, const Vector3& point) {
  if (g.vertices == nullptr || g.triangles == nullptr) return point;
  const auto& v = *g.vertices;
  const auto& idx = *g.triangles;
  const int count = static_cast<int>(v.size());
  Vector3 best = point;
  float bestDistance = -1.0f;
  // Leftover indices that don't fill a triangle are ignored: seven indices give two triangles.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 ||
        idx[i + 2] >= count) {
      continue;
    }
    const Vector3 q = ClosestPointOnTriangle(point, MeshVertexToWorld(s, v[idx[i]]),
                                             MeshVertexToWorld(s, v[idx[i + 1]]), MeshVertexToWorld(s, v[idx[i + 2]]));
    const float d = glm::dot(q - point, q - point);
    // The negative start value marks that no triangle has been measured yet. If none has valid
    // indices, the query point itself is returned.
    if (bestDistance < 0.0f || d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

Vector3 MeshVertexToWorld(const WorldShape& s, const Vector3& local) {
  return s.position + s.rotation * (local * s.scale);
}

bool ShapeBounds(const WorldShape& s, const ColliderGeometry& g, Vector3& min, Vector3& max) {
  switch (s.type) {
    case ColliderShapeType::Box: {
      const glm::mat3 r = glm::mat3_cast(s.rotation);
      Vector3 e(0.0f);
      for (int i = 0; i < 3; ++i) {
        // glm matrices are indexed column first, so r[0][i] is how far the box's x axis reaches
        // along world axis i. A box with half extents of 1 turned 45 degrees about Y gets about
        // 1.414 in x and z, and 1 in y.
        e[i] = std::abs(r[0][i]) * s.halfExtents.x + std::abs(r[1][i]) * s.halfExtents.y +
               std::abs(r[2][i]) * s.halfExtents.z;
      }
      min = s.position - e;
      max = s.position + e;
      return true;
    }
    case ColliderShapeType::Sphere:
      min = s.position - Vector3(s.radius);
      max = s.position + Vector3(s.radius);
      return true;
    case ColliderShapeType::Capsule:
      min = glm::min(s.segmentA, s.segmentB) - Vector3(s.radius);
      max = glm::max(s.segmentA, s.segmentB) + Vector3(s.radius);
      return true;
    case ColliderShapeType::Mesh: {
      if (g.vertices == nullptr || g.vertices->empty()) return false;
      // Starting from a real vertex keeps the origin out of the bounds. Vertices that no triangle
      // uses still count.
      min = max = MeshVertexToWorld(s, g.vertices->front());
      for (const Vector3& v : *g.vertices) {
        const Vector3 w = MeshVertexToWorld(s, v);
        min = glm::min(min, w);
        max = glm::max(max, w);
      }
      return true;
    }
    case ColliderShapeType::Plane:
      return false;
  }
  return false;
}

void AppendShapeTriangles(const WorldShape& s, const ColliderGeometry& g, std::vector<Vector3>& vertices,
                          std::vector<int>& triangles, const Vector3& clipMin, const Vector3& clipMax) {
  switch (s.type) {
    case ColliderShapeType::Box:
      AppendBox(s, vertices, triangles);
      break;
    case ColliderShapeType::Sphere:
      AppendRoundShape(s, Vector3(0.0f, 1.0f, 0.0f), 0.0f, vertices, triangles);
      break;
    case ColliderShapeType::Capsule:
      // When the cap centres coincide their difference is zero, and the tiny Y term gives
      // normalize a direction to work with.
      AppendRoundShape(s, glm::normalize(s.segmentA - s.segmentB + Vector3(0.0f, 1e-9f, 0.0f)), s.halfSegment, vertices,
                       triangles);
      break;
    case ColliderShapeType::Mesh: {
      if (g.vertices == nullptr || g.triangles == nullptr) break;
      const int count = static_cast<int>(g.vertices->size());
      const auto& idx = *g.triangles;
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 ||
            idx[i + 2] >= count) {
          continue;
        }
        // Mesh triangles bypass AddOutward because a surface has no inside point to face away
        // from, so their index order is kept.
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 3; ++k) vertices.push_back(MeshVertexToWorld(s, (*g.vertices)[idx[i + k]]));
        triangles.push_back(base);
        triangles.push_back(base + 1);
        triangles.push_back(base + 2);
      }
      break;
    }
    case ColliderShapeType::Plane: {
      // The plane's height over each corner of the clip rectangle; a vertical plane cannot be cut this way.
      if (std::abs(s.normal.y) < 1e-3f) break;
      auto at = [&](float x, float z) {
        // Solves the plane equation for y at the given x and z. With normal (0.6, 0.8, 0) through
        // the origin, x = 4 gives y = -3.
        const float y = s.position.y - (s.normal.x * (x - s.position.x) + s.normal.z * (z - s.position.z)) / s.normal.y;
        return Vector3(x, y, z);
      };
      const Vector3 a = at(clipMin.x, clipMin.z);
      const Vector3 b = at(clipMax.x, clipMin.z);
      const Vector3 c = at(clipMax.x, clipMax.z);
      const Vector3 d = at(clipMin.x, clipMax.z);
      // A point behind the plane under the rectangle's middle, so both triangles face along the
      // normal, even when it points down.
      const Vector3 below = (a + c) * 0.5f - s.normal;
      AddOutward(vertices, triangles, a, b, c, below);
      AddOutward(vertices, triangles, a, c, d, below);
      break;
    }
  }
}

}  // namespace engine::detail
