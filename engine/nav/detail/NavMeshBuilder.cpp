/*
 * Turns loose triangles into a Detour mesh with its path query and crowd. BuildNavMeshData runs
 * the stages in order, each on the results before it: copy the triangles, size the grid, voxelise,
 * build polygons, pack them into one tile, create the runtime objects. A stage that fails logs its
 * reason through Fail and returns false or null, and the caller passes that on without logging
 * again. The Recast and Detour objects sit in owners that free them, so an early return needs no
 * cleanup.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine::detail {
namespace {

// Recast objects come from Recast's own allocator, so each type goes back through its matching
// free function and not through delete.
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
using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;

// What the polygon stage hands on to Detour.
struct Polygons {
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// The triangles in Recast's form.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  int vertexCount = 0;
  int triangleCount = 0;
};

// Detour's tile data, owned until a dtNavMesh takes it.
struct TileData {
  TileData() = default;
  // Not copyable, since two owners would free the same bytes.
  TileData(const TileData&) = delete;
  TileData& operator=(const TileData&) = delete;
  ~TileData() { dtFree(bytes); }
  // Leaves null behind, so the destructor has nothing left to free once the mesh owns the bytes.
  unsigned char* Release() { return std::exchange(bytes, nullptr); }

  unsigned char* bytes = nullptr;
  int size = 0;
};

// BuildPolygons sets this bit on the polygons and MakeRuntime has the filter ask for it; a polygon
// without it would be passed over by the queries.
constexpr unsigned short kWalkableFlag = 1;
// Above this many cells a single tile gets unreasonably slow and big.
constexpr long long kMaxCells = 4096LL * 4096LL;

// Returns false in every case, so a bool stage can log and leave with a single return.
bool Fail(const char* why) {
  Log::Error(std::string("NavMesh bake failed: ") + why);
  return false;
}

void SetAvoidanceLevels(dtCrowd& crowd) {
  // Fields not set in the loop keep preset 0's values in all four presets.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  // Each row holds divisions, rings and depth. The first samples 5 directions on 2 rings, the last
  // 7 on 3, so cost and quality grow with the index that PushParams picks.
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    params.velBias = 0.5f;
    params.adaptiveDivs = levels[i][0];
    params.adaptiveRings = levels[i][1];
    params.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

// Triangles with an index outside the vertices are left out.
Geometry ToGeometry(std::span<const Vector3> vertices, std::span<const int> triangles) {
  Geometry g;
  g.vertexCount = static_cast<int>(vertices.size());
  g.verts.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
  g.tris.reserve(triangles.size());
  // An incomplete triple at the end is ignored: 8 indices give 2 triangles.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i];
    const int b = triangles[i + 1];
    const int c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= g.vertexCount || b >= g.vertexCount || c >= g.vertexCount) continue;
    g.tris.insert(g.tris.end(), {a, b, c});
  }
  // Counted after the filter, so a mesh whose indices are all out of range ends as "no geometry".
  g.triangleCount = static_cast<int>(g.tris.size() / 3);
  return g;
}

// The agent's limits in cells and the grid over the geometry (cut to the settings' box), with room above for
// the agent to stand. False when the grid is empty or too large.
bool Configure(const Geometry& g, const NavMeshBuildSettings& s, rcConfig& cfg) {
  cfg = rcConfig{};
  // A radius of 0.5 gives cells of about 0.167 across and 0.083 up. The floor of 0.05 keeps a tiny
  // or zero radius from asking for endless cells.
  cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(s.agent.radius / 3.0f, 0.05f);
  cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = std::clamp(s.agent.maxSlope, 0.0f, 89.0f);
  // Limits round to the strict side. With cells 0.1 high, a height of 1.95 needs 20 free cells
  // (rounded up) and a climb of 0.45 allows 4 (rounded down).
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agent.height / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agent.maxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agent.radius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Turns an area into a number of cells: 2 square units with cells of 0.25 is 2 / 0.0625 = 32.
  cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(g.verts.data(), g.vertexCount, cfg.bmin, cfg.bmax);
  if (s.useBounds) {
    // Takes the overlap of box and geometry, so a box larger than the geometry does not enlarge
    // the grid.
    for (int i = 0; i < 3; ++i) {
      cfg.bmin[i] = std::max(cfg.bmin[i], s.boundsMin[i]);
      cfg.bmax[i] = std::min(cfg.bmax[i], s.boundsMax[i]);
    }
  }
  // Added after the cut, so the headroom is there even when the box ends right at the floor.
  cfg.bmax[1] += s.agent.height;
  // Only x and z are tested, because a flat floor has no height of its own. The negated form also
  // refuses NaN.
  if (!(cfg.bmin[0] < cfg.bmax[0] && cfg.bmin[2] < cfg.bmax[2])) return Fail("empty bounds");
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as long long, since a grid of 70000 by 70000 cells would overflow an int.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
    return Fail("the area is too large for the cell size");
  return true;
}

// Voxelises the walkable triangles and drops the spans an agent cannot stand in.
Heightfield Rasterise(rcContext& ctx, const rcConfig& cfg, const Geometry& g) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail("out of memory");
    return nullptr;
  }
  // Areas start at zero, meaning not walkable, and only triangles within the slope limit are
  // marked. Steep ones are still rasterised, so they block the way as walls.
  std::vector<unsigned char> areas(static_cast<std::size_t>(g.triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), g.vertexCount, g.tris.data(), g.triangleCount,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertexCount, g.tris.data(), areas.data(), g.triangleCount, *solid,
                            cfg.walkableClimb)) {
    Fail("could not rasterise the geometry");
    return nullptr;
  }
  // This filter makes low steps walkable; the two after it take away ledges and spans with too
  // little headroom. They run later so that they also check the spans added here.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  return solid;
}

// Regions, contours, polygons and their detail meshes; the heightfield goes as soon as the regions are made.
// The polygons come out walkable, with the one flag the query filter asks for.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, Heightfield solid, Polygons& out) {
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  // The steps build on each other and stop at the first failure. Erosion comes before the regions
  // because paths are for the agent's centre, so the border must already lie a radius away from
  // walls.
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Fail("could not build regions");
  }
  solid.reset();
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return Fail("could not trace contours");
  }
  out.polys.reset(rcAllocPolyMesh());
  if (!out.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.polys)) {
    return Fail("could not build polygons");
  }
  rcPolyMesh& polys = *out.polys;
  out.detail.reset(rcAllocPolyMeshDetail());
  if (!out.detail ||
      !rcBuildPolyMeshDetail(&ctx, polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail)) {
    return Fail("could not build the detail mesh");
  }
  // Recast reports success for an empty result, so a mesh without polygons is caught here.
  if (polys.npolys == 0) return Fail("no walkable surface");
  for (int i = 0; i < polys.npolys; ++i) {
    // Detour's filter looks up travel cost by area number; Recast's marker for walkable ground
    // becomes area 0.
    if (polys.areas[i] == RC_WALKABLE_AREA) polys.areas[i] = 0;
    polys.flags[i] = kWalkableFlag;
  }
  return true;
}

bool CreateTileData(const Polygons& in, const rcConfig& cfg, const NavMeshBuildSettings& s, TileData& out) {
  const rcPolyMesh& polys = *in.polys;
  const rcPolyMeshDetail& detail = *in.detail;
  dtNavMeshCreateParams params{};
  params.verts = polys.verts;
  params.vertCount = polys.nverts;
  params.polys = polys.polys;
  params.polyAreas = polys.areas;
  params.polyFlags = polys.flags;
  params.polyCount = polys.npolys;
  params.nvp = polys.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // These three are in world units, unlike the cell counts in cfg. The vertices are in cells, and
  // the bounds, cs and ch below place them in the world.
  params.walkableHeight = s.agent.height;
  params.walkableRadius = s.agent.radius;
  params.walkableClimb = s.agent.maxClimb;
  rcVcopy(params.bmin, polys.bmin);
  rcVcopy(params.bmax, polys.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets box searches such as findNearestPoly skip most of the tile.
  params.buildBvTree = true;
  // Packs copies of the arrays into a new block that out owns, so the polygons can go once the
  // bake returns.
  if (!dtCreateNavMeshData(&params, &out.bytes, &out.size)) return Fail("could not create Detour data");
  return true;
}

// The Detour mesh over the tile, its path query and its crowd.
std::unique_ptr<NavMeshData> MakeRuntime(TileData& tile, int polygonCount, const NavMeshBuildSettings& s) {
  auto data = std::make_unique<NavMeshData>();
  data->mesh.reset(dtAllocNavMesh());
  // If init fails the bytes still belong to tile, whose destructor frees them; after a success
  // DT_TILE_FREE_DATA makes the mesh the owner.
  if (!data->mesh || dtStatusFailed(data->mesh->init(tile.bytes, tile.size, DT_TILE_FREE_DATA))) {
    Fail("could not initialise the Detour mesh");
    return nullptr;
  }
  tile.Release();  // the mesh frees it now
  data->query.reset(dtAllocNavMeshQuery());
  // The number bounds the search nodes. A search that needs more ends with DT_OUT_OF_NODES, which
  // NavMesh::CalculatePath accepts as a partial path.
  if (!data->query || dtStatusFailed(data->query->init(data->mesh.get(), 4096))) {
    Fail("could not initialise the path query");
    return nullptr;
  }
  // Twice the baked radius but at least 1, leaving room for agents wider than the one the mesh was
  // baked for.
  const float maxAgentRadius = std::max(s.agent.radius * 2.0f, 1.0f);
  data->crowd.reset(dtAllocCrowd());
  if (!data->crowd || !data->crowd->init(std::max(1, s.maxAgents), maxAgentRadius, data->mesh.get())) {
    Fail("could not initialise the crowd");
    return nullptr;
  }
  SetAvoidanceLevels(*data->crowd);
  data->filter.setIncludeFlags(kWalkableFlag);
  data->filter.setExcludeFlags(0);
  data->polygonCount = polygonCount;
  // Sharing the crowd's search box makes joining and path queries look as far for the mesh as the
  // crowd does.
  const float* crowdExtents = data->crowd->getQueryHalfExtents();
  for (int i = 0; i < 3; ++i) data->extents[i] = crowdExtents[i];
  return data;
}

}  // namespace

std::unique_ptr<NavMeshData> BuildNavMeshData(std::span<const Vector3> vertices, std::span<const int> triangles,
                                              const NavMeshBuildSettings& settings) {
  const Geometry geometry = ToGeometry(vertices, triangles);
  if (geometry.triangleCount == 0) {
    Fail("no geometry");
    return nullptr;
  }
  rcConfig cfg;
  if (!Configure(geometry, settings, cfg)) return nullptr;
  // False switches off Recast's own log and timers; failures are reported through Fail.
  rcContext ctx(false);
  Heightfield solid = Rasterise(ctx, cfg, geometry);
  if (!solid) return nullptr;
  Polygons polygons;
  // Hands the heightfield over, so BuildPolygons can free it before the later stages allocate.
  if (!BuildPolygons(ctx, cfg, std::move(solid), polygons)) return nullptr;
  TileData tile;
  if (!CreateTileData(polygons, cfg, settings, tile)) return nullptr;
  return MakeRuntime(tile, polygons.polys->npolys, settings);
}

}  // namespace engine::detail
