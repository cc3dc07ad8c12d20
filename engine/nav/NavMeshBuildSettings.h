#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/physics/AgentShape.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// How a navigation mesh is baked: the agent it is made for and which geometry counts.
struct NavMeshBuildSettings {
  AgentShape agent;
  // Voxel size across and up; 0 picks agent.radius / 3 and half of that.
  float cellSize = 0.0f;
  float cellHeight = 0.0f;
  // Walkable islands smaller than this (square units) are dropped.
  float minRegionArea = 2.0f;
  // Static solid colliders on these layers make up the walkable geometry.
  LayerMask layerMask = LayerMask::kEverything;
  // Limits the bake (and cuts ground planes) to this box when set.
  bool useBounds = false;
  Vector3 boundsMin{0.0f, 0.0f, 0.0f};
  Vector3 boundsMax{0.0f, 0.0f, 0.0f};
  // Crowd capacity: agents beyond it stay off the mesh.
  int maxAgents = 1024;

  template <class V>
  void Reflect(V& v) {
    v("agentRadius", agent.radius);
    v("agentHeight", agent.height);
    v("agentMaxClimb", agent.maxClimb);
    v("agentMaxSlope", agent.maxSlope);
    v("cellSize", cellSize);
    v("cellHeight", cellHeight);
    v("minRegionArea", minRegionArea);
    v("layerMask", layerMask);
    v("useBounds", useBounds);
    v("boundsMin", boundsMin);
    v("boundsMax", boundsMax);
    v("maxAgents", maxAgents);
  }
};

}  // namespace engine
