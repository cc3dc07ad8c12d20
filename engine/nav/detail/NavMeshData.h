#pragma once

#include <memory>
#include <span>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/math/MathTypes.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine::detail {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct DetourCrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Everything Detour keeps for one baked mesh.
struct NavMeshData {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
  std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd;
  dtQueryFilter filter;
  int polygonCount = 0;
  // Search box around a position that is meant to be on the mesh (agents, path ends).
  float extents[3] = {1.0f, 2.0f, 1.0f};
};

// Recast: voxelises the triangles and builds a single-tile Detour mesh, with its query and crowd. nullptr
// (and a logged reason) when no walkable polygon comes out.
std::unique_ptr<NavMeshData> BuildNavMeshData(std::span<const Vector3> vertices, std::span<const int> triangles,
                                              const NavMeshBuildSettings& settings);

inline Vector3 FromDt(const float* v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace engine::detail
