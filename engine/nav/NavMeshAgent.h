#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/AgentShape.h"
#include "engine/reflect/EnumName.h"

namespace engine {

class NavMesh;

// Quality of the crowd's velocity sampling around other agents and walls; None ignores them (others still
// steer around this agent).
enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

inline std::span<const EnumName<ObstacleAvoidanceType>> EnumNames(ObstacleAvoidanceType) {
  static constexpr EnumName<ObstacleAvoidanceType> names[] = {
      {ObstacleAvoidanceType::NoObstacleAvoidance, "NoObstacleAvoidance"},
      {ObstacleAvoidanceType::LowQualityObstacleAvoidance, "LowQualityObstacleAvoidance"},
      {ObstacleAvoidanceType::MedQualityObstacleAvoidance, "MedQualityObstacleAvoidance"},
      {ObstacleAvoidanceType::GoodQualityObstacleAvoidance, "GoodQualityObstacleAvoidance"},
      {ObstacleAvoidanceType::HighQualityObstacleAvoidance, "HighQualityObstacleAvoidance"}};
  return names;
}

// Walks its object over the world's NavMesh. Joins the crowd when enabled on (or near) a baked mesh and
// snaps onto it; moving the Transform from code relocates the agent there on the next frame. The agent
// stops once the remaining distance is within stoppingDistance and keeps its path until ResetPath.
class NavMeshAgent final : public Component {
 public:
  // False when the agent is not on the mesh or the target has no mesh near it.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  // Moves the agent to the mesh point nearest `position` (clearing its path); false when there is none.
  bool Warp(const Vector3& position);
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool value);
  float speed() const { return speed_; }
  void SetSpeed(float value);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float value);
  // Turn rate while updateRotation, degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float value) { angularSpeed_ = value < 0.0f ? 0.0f : value; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float value) { stoppingDistance_ = value < 0.0f ? 0.0f : value; }
  float radius() const { return shape_.radius; }
  void SetRadius(float value);
  float height() const { return shape_.height; }
  void SetHeight(float value);
  // Height of the object's pivot above the mesh.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float value) { baseOffset_ = value; }
  // 0 (most important) to 99. Kept for content; Detour's crowd weighs all agents alike.
  int avoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int value);
  ObstacleAvoidanceType obstacleAvoidanceType() const { return obstacleAvoidanceType_; }
  void SetObstacleAvoidanceType(ObstacleAvoidanceType value);
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool value) { updatePosition_ = value; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool value) { updateRotation_ = value; }

  Vector3 velocity() const;
  Vector3 desiredVelocity() const;
  // The next corner the agent steers to (its position when it has none).
  Vector3 steeringTarget() const;
  // Along the path to its end; 0 without a path.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  bool isOnNavMesh() const;
  // The agent's position on the mesh (its pivot minus baseOffset).
  Vector3 nextPosition() const;

  template <class V>
  void Reflect(V& v) {
    v("speed", speed_);
    v("acceleration", acceleration_);
    v("angularSpeed", angularSpeed_);
    v("stoppingDistance", stoppingDistance_);
    v("radius", shape_.radius);
    v("height", shape_.height);
    v("baseOffset", baseOffset_);
    v("avoidancePriority", avoidancePriority_);
    v("obstacleAvoidanceType", obstacleAvoidanceType_);
    v("updatePosition", updatePosition_);
    v("updateRotation", updateRotation_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  bool JoinCrowd(const Vector3& position);
  void LeaveCrowd();
  void PushParams();
  // Code moved the Transform: follow it along the mesh, or jump there when that does not reach.
  void TakeOver(const Vector3& position);
  void AfterCrowdUpdate(float deltaTime);
  // The remaining distance, or, once the straight line to the target alone is clearly longer than `enough`,
  // that line: for a caller that only asks whether the rest is longer than `enough`.
  float RemainingDistance(float enough) const;
  void WritePose(float deltaTime);

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  // Its radius and height; what it can climb is the mesh's (NavMeshBuildSettings::agent).
  AgentShape shape_;
  float baseOffset_ = 0.0f;
  int avoidancePriority_ = 50;
  ObstacleAvoidanceType obstacleAvoidanceType_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool isStopped_ = false;

  NavMesh* nav_ = nullptr;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool arrived_ = false;
  Vector3 destination_{0.0f, 0.0f, 0.0f};
  // Where the agent last put its Transform, to notice code moving it.
  Vector3 writtenPosition_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
