#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/math/MathTypes.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class World;
namespace detail {
struct NavMeshData;
}

// Result of NavMesh::SamplePosition.
struct NavMeshHit {
  Vector3 position{0.0f, 0.0f, 0.0f};
  float distance = 0.0f;
  bool hit = false;
};

// The world's navigation: one baked navigation mesh (Recast, a single tile), its path queries (Detour) and
// the crowd that moves every NavMeshAgent (Detour's crowd), advanced once per frame after Update. Baking
// again replaces the mesh and puts the enabled agents back on it. Deterministic: no threads, no clock.
class NavMesh final : public WorldSubsystem {
 public:
  explicit NavMesh(World& world);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // From the enabled static solid colliders on settings.layerMask. False (and no mesh) when nothing walkable
  // came out.
  bool Bake(const NavMeshBuildSettings& settings = {});
  // From world-space triangles (three indices each; tools and tests).
  bool Bake(std::span<const Vector3> vertices, std::span<const int> triangles,
            const NavMeshBuildSettings& settings = {});
  void Clear();

  bool isBaked() const;
  const NavMeshBuildSettings& settings() const { return settings_; }
  int polygonCount() const;

  // Nearest point on the mesh within maxDistance of source (measured per axis first, then as a distance).
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
  // Plans from source to target (both snapped to the mesh nearby). Complete when it reaches the target's
  // polygon, partial when the search ran out before, invalid (and false) when either end is off the mesh or
  // the target lies on a part of the mesh that cannot be reached.
  bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;

  // The baked Detour mesh with the filter and search box the engine's own queries use, so benchmarks and tests
  // can run raw Detour on the same mesh; a null mesh when nothing is baked. Valid until the next Bake or Clear.
  struct DetourView {
    const dtNavMesh* mesh = nullptr;
    const dtQueryFilter* filter = nullptr;
    Vector3 halfExtents{0.0f, 0.0f, 0.0f};
  };
  DetourView detour() const;

  // Moves the agents: positions set by code since the last frame are taken over first, then the crowd steps
  // and the agents write their positions (and rotations) back.
  void Advance(float deltaTime) override;

 private:
  friend class NavMeshAgent;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool FinishBake(std::unique_ptr<detail::NavMeshData> data);

  World* world_;
  NavMeshBuildSettings settings_;
  std::unique_ptr<detail::NavMeshData> data_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
