#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine::detail {
namespace {

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkableFlag = 1;
// Above this many cells a single tile gets unreasonably slow and big.
constexpr long long kMaxCells = 4096LL * 4096LL;

bool Fail(const char* why) {
  Log::Error(std::string("NavMesh bake failed: ") + why);
  return false;
}

void SetAvoidanceLevels(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    params.velBias = 0.5f;
    params.adaptiveDivs = levels[i][0];
    params.adaptiveRings = levels[i][1];
    params.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

}  // namespace

std::unique_ptr<NavMeshData> BuildNavMeshData(std::span<const Vector3> vertices, std::span<const int> triangles,
                                              const NavMeshBuildSettings& s) {
  const int vertexCount = static_cast<int>(vertices.size());
  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<int> tris;
  tris.reserve(triangles.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i];
    const int b = triangles[i + 1];
    const int c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    tris.insert(tris.end(), {a, b, c});
  }
  const int triangleCount = static_cast<int>(tris.size() / 3);
  if (triangleCount == 0) {
    Fail("no geometry");
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(s.agent.radius / 3.0f, 0.05f);
  cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = std::clamp(s.agent.maxSlope, 0.0f, 89.0f);
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agent.height / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agent.maxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agent.radius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
  if (s.useBounds) {
    for (int i = 0; i < 3; ++i) {
      cfg.bmin[i] = std::max(cfg.bmin[i], s.boundsMin[i]);
      cfg.bmax[i] = std::min(cfg.bmax[i], s.boundsMax[i]);
    }
  }
  // Room above the highest surface for the agent to stand.
  cfg.bmax[1] += s.agent.height;
  if (!(cfg.bmin[0] < cfg.bmax[0] && cfg.bmin[2] < cfg.bmax[2])) {
    Fail("empty bounds");
    return nullptr;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
    Fail("the area is too large for the cell size");
    return nullptr;
  }

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail("out of memory");
    return nullptr;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, tris.data(), triangleCount,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triangleCount, *solid,
                            cfg.walkableClimb)) {
    Fail("could not rasterise the geometry");
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail("could not build regions");
    return nullptr;
  }
  solid.reset();
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    Fail("could not trace contours");
    return nullptr;
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    Fail("could not build polygons");
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    Fail("could not build the detail mesh");
    return nullptr;
  }
  if (polys->npolys == 0) {
    Fail("no walkable surface");
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
    polys->flags[i] = kWalkableFlag;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agent.height;
  params.walkableRadius = s.agent.radius;
  params.walkableClimb = s.agent.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
    Fail("could not create Detour data");
    return nullptr;
  }

  auto data = std::make_unique<NavMeshData>();
  data->mesh.reset(dtAllocNavMesh());
  if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
    dtFree(navData);
    Fail("could not initialise the Detour mesh");
    return nullptr;
  }
  data->query.reset(dtAllocNavMeshQuery());
  if (!data->query || dtStatusFailed(data->query->init(data->mesh.get(), 4096))) {
    Fail("could not initialise the path query");
    return nullptr;
  }
  const float maxAgentRadius = std::max(s.agent.radius * 2.0f, 1.0f);
  data->crowd.reset(dtAllocCrowd());
  if (!data->crowd || !data->crowd->init(std::max(1, s.maxAgents), maxAgentRadius, data->mesh.get())) {
    Fail("could not initialise the crowd");
    return nullptr;
  }
  SetAvoidanceLevels(*data->crowd);
  data->filter.setIncludeFlags(kWalkableFlag);
  data->filter.setExcludeFlags(0);
  data->polygonCount = polys->npolys;
  const float* crowdExtents = data->crowd->getQueryHalfExtents();
  for (int i = 0; i < 3; ++i) data->extents[i] = crowdExtents[i];
  return data;
}

}  // namespace engine::detail
