/*
 * Holds one baked mesh with its crowd, answers point and path queries on it, and steps the crowd
 * in Advance. A bake takes the agents out of the old crowd, drops the old data and then joins them
 * to the new crowd. Queries copy engine vectors into float triples, snap them to a polygon with
 * findNearestPoly and carry on from there. Agents register themselves and are held by raw pointer,
 * so an agent has to unregister before it is destroyed.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A corridor that needs more polygons makes findPath set DT_BUFFER_TOO_SMALL, which CalculatePath
// turns into a partial path.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

}  // namespace

// Sums the segments between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. With
// no corner or a single one the loop does not run and the length is 0.
float NavMeshPath::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners_.size(); ++i) total += glm::length(corners_[i] - corners_[i - 1]);
  return total;
}

NavMesh::NavMesh(World& world) : world_(&world) {}

// Agents can outlive the mesh, so each loses its back pointer and slot here; OnDisable tests nav_
// for null before it unregisters.
NavMesh::~NavMesh() {
  for (NavMeshAgent* agent : agents_) {
    agent->nav_ = nullptr;
    agent->crowdIndex_ = -1;
  }
}

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  PhysicsWorld& physics = world_->Subsystem<PhysicsWorld>();
  if (settings.useBounds) {
    physics.CollectStaticGeometry(settings.layerMask, vertices, triangles, &settings.boundsMin, &settings.boundsMax);
  } else {
    physics.CollectStaticGeometry(settings.layerMask, vertices, triangles);
  }
  return Bake(vertices, triangles, settings);
}

bool NavMesh::Bake(std::span<const Vector3> vertices, std::span<const int> triangles,
                   const NavMeshBuildSettings& settings) {
  // Slots are indices into the old crowd, so they are given back while data_ still holds it. Agent
  // methods take a slot of 0 or more as proof that data_ exists.
  for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
  // Dropped before the build, so a failed bake leaves no mesh at all rather than the previous one.
  data_.reset();
  settings_ = settings;
  return FinishBake(detail::BuildNavMeshData(vertices, triangles, settings));
}

bool NavMesh::FinishBake(std::unique_ptr<detail::NavMeshData> data) {
  data_ = std::move(data);
  // After a failure the agents stay registered without a slot, and the next bake that succeeds
  // joins them.
  if (!data_) return false;
  // Registration order, so crowd slots are the same on every run.
  for (NavMeshAgent* agent : agents_)
    agent->JoinCrowd(agent->transform().position() - Vector3(0.0f, agent->baseOffset(), 0.0f));
  return true;
}

void NavMesh::Clear() {
  for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
  data_.reset();
}

bool NavMesh::isBaked() const { return data_ != nullptr; }

int NavMesh::polygonCount() const { return data_ ? data_->polygonCount : 0; }

NavMesh::DetourView NavMesh::detour() const {
  if (!data_) return {};
  return {data_->mesh.get(), &data_->filter, detail::FromDt(data_->extents)};
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  // The negated comparison also turns away a NaN distance.
  if (!data_ || !(maxDistance >= 0.0f)) return false;
  // Keeps the search box finite when maxDistance is infinite; the distance test further down still
  // uses the caller's value.
  const float reach = std::min(maxDistance, 1.0e4f);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  const float center[3] = {source.x, source.y, source.z};
  if (dtStatusFailed(data_->query->findNearestPoly(center, extents, &data_->filter, &ref, nearest)) || ref == 0) {
    return false;
  }
  const Vector3 point = detail::FromDt(nearest);
  const float distance = glm::length(point - source);
  // The search box reaches further at its corners than along its axes: with maxDistance 1, a point
  // off by (0.9, 0, 0.9) is inside the box but about 1.27 away.
  if (distance > maxDistance) return false;
  hit.position = point;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const {
  path.ClearCorners();
  if (!data_) return false;
  const dtNavMeshQuery& query = *data_->query;
  const float from[3] = {source.x, source.y, source.z};
  const float to[3] = {target.x, target.y, target.z};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  query.findNearestPoly(from, data_->extents, &data_->filter, &startRef, start);
  query.findNearestPoly(to, data_->extents, &data_->filter, &endRef, end);
  // An empty search box is not an error to Detour, it just leaves the ref at zero, so the refs are
  // tested here and not the status.
  if (startRef == 0 || endRef == 0) return false;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus status =
      query.findPath(startRef, endRef, start, end, &data_->filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // When findPath cannot get to the target it ends its corridor at the polygon it found closest,
  // so the last entry tells whether the target was reached.
  const bool reached = polys[static_cast<std::size_t>(polyCount - 1)] == endRef;
  // Detour answers "partial" both when the target cannot be reached and when the search was cut short;
  // only the second is a usable partial path.
  const bool cutShort = (status & (DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL)) != 0;
  if (!reached && !cutShort) return false;
  if (!reached) {
    // Aim at the closest point of the last polygon reached.
    query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], to, end, nullptr);
  }
  std::vector<float> corners(kMaxCorners * 3);
  int cornerCount = 0;
  query.findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount,
                         kMaxCorners);
  if (cornerCount == 0) return false;
  path.corners_.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners_.push_back(detail::FromDt(&corners[static_cast<std::size_t>(i) * 3]));
  path.status_ = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

void NavMesh::Advance(float deltaTime) {
  // Zero, negative and NaN steps leave the crowd untouched.
  if (!data_ || !(deltaTime > 0.0f) || agents_.empty()) return;
  for (NavMeshAgent* agent : agents_) {
    if (!agent->updatePosition_) continue;
    const Vector3 position = agent->transform().position();
    // Unmoved since the agent last placed it (an agent off the mesh retries only when moved).
    if (position == agent->writtenPosition_) continue;
    // Either outcome of TakeOver refreshes writtenPosition_, so one move from code is handled
    // once.
    agent->TakeOver(position - Vector3(0.0f, agent->baseOffset_, 0.0f));
  }
  data_->crowd->update(deltaTime, nullptr);
  // A second loop, so that arrival and poses are worked out only after the whole crowd has
  // stepped.
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ >= 0) agent->AfterCrowdUpdate(deltaTime);
  }
}

void NavMesh::Register(NavMeshAgent& agent) {
  // Registering twice has no effect; a duplicate entry would make the agent join and advance
  // twice.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMesh::Unregister(NavMeshAgent& agent) {
  agent.LeaveCrowd();
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace engine
