/*
 * Ties a component to a slot in the NavMesh's crowd and copies state both ways. crowdIndex_ links
 * the two: it is 0 or more only while the agent holds a slot, and the readers fall back to a
 * simple answer when it is -1. Settings live in the component and PushParams copies them to the
 * slot, so they survive a bake that replaces the crowd. In a frame, NavMesh::Advance calls
 * TakeOver for an agent whose Transform was moved, steps the crowd, then calls AfterCrowdUpdate to
 * settle arrival and write the pose.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <DetourCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine {
namespace {

// Below this the agent counts as at its destination even with a zero stopping distance (the crowd eases
// into its target and would otherwise creep forever).
constexpr float kArrivalEpsilon = 0.05f;
// Bounds the stack buffer RemainingDistance uses when it has to trace the whole path.
constexpr int kMaxRemainingCorners = 256;
// Destinations are looked up this far around the requested point.
constexpr float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};

float Dist(const float* a, const float* b) { return glm::length(detail::FromDt(a) - detail::FromDt(b)); }

}  // namespace

void NavMeshAgent::OnEnable() {
  nav_ = &world().Subsystem<NavMesh>();
  nav_->Register(*this);
  // Without a baked mesh the agent is only registered, and FinishBake joins it later.
  if (nav_->isBaked()) JoinCrowd(transform().position() - Vector3(0.0f, baseOffset_, 0.0f));
}

void NavMeshAgent::OnDisable() {
  if (nav_ != nullptr) nav_->Unregister(*this);
  hasDestination_ = false;
  arrived_ = false;
}

// Takes a new slot at the mesh point nearest to position, which is a ground point with baseOffset_
// already subtracted. The old slot and the destination are given up first, even if joining then
// fails, so a caller that wants to keep walking must save the destination and set it again.
bool NavMeshAgent::JoinCrowd(const Vector3& position) {
  LeaveCrowd();
  hasDestination_ = false;
  arrived_ = false;
  // Set before the early returns, so an agent that finds no mesh is not tried again each frame
  // while it stands still.
  writtenPosition_ = transform().position();
  if (nav_ == nullptr || !nav_->data_) return false;
  detail::NavMeshData& data = *nav_->data_;
  const float pos[3] = {position.x, position.y, position.z};
  dtPolyRef ref = 0;
  float nearest[3];
  data.query->findNearestPoly(pos, data.extents, &data.filter, &ref, nearest);
  if (ref == 0) return false;
  dtCrowdAgentParams params{};
  params.radius = shape_.radius;
  params.height = shape_.height;
  const int index = data.crowd->addAgent(nearest, &params);
  if (index < 0) {
    Log::Warning("NavMeshAgent '" + name() + "' could not join the crowd: it is full");
    return false;
  }
  // PushParams works on the slot in crowdIndex_, so this comes first; until then the slot has only
  // a radius and a height.
  crowdIndex_ = index;
  PushParams();
  if (updatePosition_) {
    transform().SetPosition(detail::FromDt(nearest) + Vector3(0.0f, baseOffset_, 0.0f));
    // Read back from the Transform because NavMesh::Advance compares positions exactly; any
    // difference would look like a move from code.
    writtenPosition_ = transform().position();
  }
  return true;
}

void NavMeshAgent::LeaveCrowd() {
  // The slot is freed only if its crowd still exists, but the index is cleared in any case, so a
  // second call does nothing.
  if (crowdIndex_ >= 0 && nav_ != nullptr && nav_->data_) nav_->data_->crowd->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
}

void NavMeshAgent::TakeOver(const Vector3& position) {
  if (crowdIndex_ >= 0) {
    detail::NavMeshData& data = *nav_->data_;
    dtCrowdAgent* agent = data.crowd->getEditableAgent(crowdIndex_);
    const float target[3] = {position.x, position.y, position.z};
    // Slides the corridor's start along the mesh surface toward the new point. It stops at the
    // mesh border, so a move across a gap or through a wall falls short and is handled as a jump.
    agent->corridor.movePosition(target, data.query.get(), &data.filter);
    const float* reached = agent->corridor.getPos();
    const float dx = reached[0] - target[0];
    const float dz = reached[2] - target[2];
    // Squared distance on the ground plane against a tenth of the radius: with radius 0.5 the
    // corridor must end within 0.05 of the point. A difference in height alone does not count as a
    // miss.
    if (dx * dx + dz * dz <= 0.01f * shape_.radius * shape_.radius) {
      // The corridor has already moved, so the crowd's position must follow it before the next
      // step. Path and velocity are kept.
      dtVcopy(agent->npos, reached);
      writtenPosition_ = transform().position();
      return;
    }
  }
  // A jump: start over where it now is, still heading for the same place.
  const bool hadDestination = hasDestination_;
  // Copied because JoinCrowd clears the flag and the new slot has no target.
  const Vector3 destination = destination_;
  if (JoinCrowd(position) && hadDestination) SetDestination(destination);
}

void NavMeshAgent::PushParams() {
  if (crowdIndex_ < 0 || nav_ == nullptr || !nav_->data_) return;
  dtCrowd& crowd = *nav_->data_->crowd;
  // Starting from the slot's current values leaves the fields not set below as they are.
  dtCrowdAgentParams params = crowd.getAgent(crowdIndex_)->params;
  params.radius = shape_.radius;
  params.height = shape_.height;
  params.maxAcceleration = acceleration_;
  // Stopping and arriving both work through a speed limit of 0, so the agent keeps its slot and
  // its path and can walk on later.
  params.maxSpeed = (isStopped_ || arrived_) ? 0.0f : speed_;
  params.pathOptimizationRange = shape_.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  const bool avoids = obstacleAvoidanceType_ != ObstacleAvoidanceType::NoObstacleAvoidance;
  if (avoids) {
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Detour's presets count from 0 while 0 in the enum means no avoidance: LowQuality (1) uses
    // preset 0 and HighQuality (4) uses preset 3, the range SetAvoidanceLevels fills.
    params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(obstacleAvoidanceType_) - 1);
  }
  // Without avoidance the agent sees no neighbours at all, so it neither steers around nor is pushed by
  // others (they still make way for it).
  params.collisionQueryRange = avoids ? shape_.radius * 12.0f : 0.001f;
  params.userData = this;
  crowd.updateAgentParameters(crowdIndex_, &params);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Also guards the dereference below, since a held slot implies that nav_ and its data exist.
  if (crowdIndex_ < 0) {
    Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  detail::NavMeshData& data = *nav_->data_;
  const float pos[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float nearest[3];
  data.query->findNearestPoly(pos, kTargetExtents, &data.filter, &ref, nearest);
  // This only files the request; the crowd plans the path during its updates, and pathPending is
  // true until then. On a false return an earlier destination stays in force.
  if (ref == 0 || !data.crowd->requestMoveTarget(crowdIndex_, ref, nearest)) return false;
  // Stores the snapped point, so destination() can differ from the point asked for.
  destination_ = detail::FromDt(nearest);
  hasDestination_ = true;
  // Arrival holds the speed limit at 0, so it has to be lifted or the agent would not leave for
  // the new target.
  if (arrived_) {
    arrived_ = false;
    PushParams();
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  if (crowdIndex_ >= 0) nav_->data_->crowd->resetMoveTarget(crowdIndex_);
  hasDestination_ = false;
  if (arrived_) {
    arrived_ = false;
    PushParams();
  }
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (nav_ == nullptr || !isActiveAndEnabled()) return false;
  hasDestination_ = false;
  arrived_ = false;
  // JoinCrowd gives up the old slot first, so after a failed warp the agent is in no crowd and its
  // Transform has not moved.
  if (!JoinCrowd(position)) return false;
  // JoinCrowd moves the Transform only while updatePosition_ is on; a warp moves it in either
  // case.
  if (!updatePosition_) {
    transform().SetPosition(nextPosition() + Vector3(0.0f, baseOffset_, 0.0f));
    writtenPosition_ = transform().position();
  }
  return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  if (crowdIndex_ < 0) {
    // Cleared so that the caller does not read corners left from an earlier query.
    path.ClearCorners();
    return false;
  }
  return nav_->CalculatePath(nextPosition(), target, path);
}

void NavMeshAgent::SetIsStopped(bool value) {
  isStopped_ = value;
  PushParams();
}

void NavMeshAgent::SetSpeed(float value) {
  speed_ = std::max(value, 0.0f);
  PushParams();
}

void NavMeshAgent::SetAcceleration(float value) {
  acceleration_ = std::max(value, 0.0f);
  PushParams();
}

void NavMeshAgent::SetRadius(float value) {
  // The floor keeps the ranges PushParams derives from the radius above zero.
  shape_.radius = std::max(value, 0.01f);
  PushParams();
}

void NavMeshAgent::SetHeight(float value) {
  shape_.height = std::max(value, 0.01f);
  PushParams();
}

// Only stored: PushParams does not hand it to the crowd, so there is nothing to push.
void NavMeshAgent::SetAvoidancePriority(int value) { avoidancePriority_ = std::clamp(value, 0, 99); }

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType value) {
  obstacleAvoidanceType_ = value;
  PushParams();
}

Vector3 NavMeshAgent::velocity() const {
  if (crowdIndex_ < 0) return Vector3(0.0f);
  return detail::FromDt(nav_->data_->crowd->getAgent(crowdIndex_)->vel);
}

// What steering asks for before avoidance and the acceleration limit; velocity() reads the result
// after both.
Vector3 NavMeshAgent::desiredVelocity() const {
  if (crowdIndex_ < 0) return Vector3(0.0f);
  return detail::FromDt(nav_->data_->crowd->getAgent(crowdIndex_)->dvel);
}

Vector3 NavMeshAgent::nextPosition() const {
  if (crowdIndex_ < 0) return transform().position() - Vector3(0.0f, baseOffset_, 0.0f);
  return detail::FromDt(nav_->data_->crowd->getAgent(crowdIndex_)->npos);
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (crowdIndex_ < 0) return nextPosition();
  const dtCrowdAgent* agent = nav_->data_->crowd->getAgent(crowdIndex_);
  // cornerVerts is a flat run of x, y, z triples, so its start is the first corner.
  return agent->ncorners > 0 ? detail::FromDt(agent->cornerVerts) : detail::FromDt(agent->npos);
}

bool NavMeshAgent::isOnNavMesh() const {
  return crowdIndex_ >= 0 && nav_->data_->crowd->getAgent(crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::hasPath() const {
  return hasDestination_ && crowdIndex_ >= 0 &&
         nav_->data_->crowd->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Covers the three states between a request and its answer. After a failed request both this and
// hasPath are false.
bool NavMeshAgent::pathPending() const {
  if (!hasDestination_ || crowdIndex_ < 0) return false;
  const unsigned char state = nav_->data_->crowd->getAgent(crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  // A path still being planned counts as invalid too, since hasPath is false until the crowd has
  // an answer.
  if (!hasPath()) return NavMeshPathStatus::PathInvalid;
  return nav_->data_->crowd->getAgent(crowdIndex_)->partial ? NavMeshPathStatus::PathPartial
                                                            : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const { return RemainingDistance(std::numeric_limits<float>::infinity()); }

// Tries the cheap answers first: the straight line while there is no path, the crowd's stored
// corners if they reach the end, then the straight line as a lower bound. Only after these does it
// trace the whole corridor.
float NavMeshAgent::RemainingDistance(float enough) const {
  if (!hasDestination_ || crowdIndex_ < 0) return 0.0f;
  detail::NavMeshData& data = *nav_->data_;
  const dtCrowdAgent* agent = data.crowd->getAgent(crowdIndex_);
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::length(destination_ - detail::FromDt(agent->npos));
  const int n = agent->ncorners;
  if (n == 0) return Dist(agent->npos, agent->corridor.getTarget());
  // The crowd keeps the next few corners; when they reach the end they give the exact distance.
  float total = Dist(agent->npos, agent->cornerVerts);
  for (int i = 1; i < n; ++i) total += Dist(&agent->cornerVerts[(i - 1) * 3], &agent->cornerVerts[i * 3]);
  if ((agent->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) != 0) return total;
  // A path is never shorter than the straight line to its end; the margin covers the rounding of the sums.
  const float direct = Dist(agent->npos, agent->corridor.getTarget());
  // With enough at 2 the limit is about 2.003, so a target 10 away returns 10 without tracing. An
  // infinite enough never returns here.
  if (direct > enough * 1.001f + 1e-3f) return direct;
  std::array<float, kMaxRemainingCorners * 3> corners;
  int count = 0;
  data.query->findStraightPath(agent->npos, agent->corridor.getTarget(), agent->corridor.getPath(),
                               agent->corridor.getPathCount(), corners.data(), nullptr, nullptr, &count,
                               kMaxRemainingCorners);
  // Falls back to the stored corners, which cover only the near part of the path.
  if (count == 0) return total;
  float full = Dist(agent->npos, corners.data());
  for (int i = 1; i < count; ++i)
    full += Dist(&corners[static_cast<std::size_t>(i - 1) * 3], &corners[static_cast<std::size_t>(i) * 3]);
  return full;
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
  if (hasDestination_ && hasPath()) {
    // Stopping and restarting use different limits so that a nudge does not toggle them: with
    // stopping distance 0 and radius 0.5 the agent stops at 0.05 and walks again only beyond 0.55.
    const float stopAt = std::max(stoppingDistance_, kArrivalEpsilon);
    // Walking, it only matters whether the rest is within the stopping distance.
    const float remaining = RemainingDistance(arrived_ ? std::numeric_limits<float>::infinity() : stopAt);
    if (!arrived_ && remaining <= stopAt) {
      // Stop dead at the stopping distance rather than coasting past it.
      arrived_ = true;
      dtCrowdAgent* agent = nav_->data_->crowd->getEditableAgent(crowdIndex_);
      // A speed limit of 0 alone would only brake at the agent's acceleration: from 3.5 at 8 per
      // second squared it would roll on for about 0.77 units.
      dtVset(agent->vel, 0, 0, 0);
      dtVset(agent->nvel, 0, 0, 0);
      dtVset(agent->dvel, 0, 0, 0);
      PushParams();
    } else if (arrived_ && remaining > stopAt + shape_.radius) {
      // Pushed away (or the path grew): walk again.
      arrived_ = false;
      PushParams();
    }
  }
  // Runs without a destination as well, because neighbours can push a standing agent.
  WritePose(deltaTime);
}

// Needs a held slot; NavMesh::Advance checks that before it calls AfterCrowdUpdate.
void NavMeshAgent::WritePose(float deltaTime) {
  const dtCrowdAgent* agent = nav_->data_->crowd->getAgent(crowdIndex_);
  Transform& t = transform();
  if (updatePosition_) {
    t.SetPosition(detail::FromDt(agent->npos) + Vector3(0.0f, baseOffset_, 0.0f));
    writtenPosition_ = t.position();
  }
  if (updateRotation_ && angularSpeed_ > 0.0f) {
    const Vector3 heading(agent->vel[0], 0.0f, agent->vel[2]);
    // A squared speed of 1e-4 is 0.01 units per second; below that the direction means little, so
    // the agent keeps its facing.
    if (glm::dot(heading, heading) > 1e-4f) {
      const Quaternion facing = Quat::LookRotation(heading);
      // At 120 degrees per second and a step of 0.02 seconds the turn is at most 2.4 degrees.
      t.SetRotation(Quat::RotateTowards(t.rotation(), facing, angularSpeed_ * deltaTime));
    }
  }
}

}  // namespace engine
