#include "game/UI/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace game {
namespace {

// The viewport point a marker aims at. Behind the camera the projection comes out mirrored; it is mirrored
// back and pushed out to the edge, so the marker shows the side the target is on.
engine::Vector2 MarkerViewportPoint(const engine::Camera& camera, const engine::Vector3& worldPosition) {
  const engine::Vector3 v = camera.WorldToViewportPoint(worldPosition);
  if (v.z >= 0.0f) return {v.x, v.y};
  engine::Vector2 fromCentre(0.5f - v.x, 0.5f - v.y);
  const float reach = std::max(std::abs(fromCentre.x), std::abs(fromCentre.y));
  // Straight behind: the bottom edge, towards the camera's back.
  if (reach < 1e-6f) return {0.5f, 0.0f};
  fromCentre *= 0.5f / reach;
  return {0.5f + fromCentre.x, 0.5f + fromCentre.y};
}

}  // namespace

bool OffScreenIndicator::IsOffScreen(const engine::Camera& camera, const engine::Vector3& worldPosition) {
  const engine::Vector3 v = camera.WorldToViewportPoint(worldPosition);
  return v.z < 0.0f || v.x < 0.0f || v.x > 1.0f || v.y > 1.0f || v.y < 0.0f;
}

engine::Vector2 OffScreenIndicator::MarkerScreenPoint(const engine::Camera& camera,
                                                      const engine::Vector3& worldPosition) {
  const engine::Vector2 v = MarkerViewportPoint(camera, worldPosition);
  return {engine::Mathf::Clamp(v.x, kEdgeMin, kEdgeMax) * static_cast<float>(camera.pixelWidth()),
          engine::Mathf::Clamp(v.y, kEdgeMin, kEdgeMax) * static_cast<float>(camera.pixelHeight())};
}

void OffScreenIndicator::Start() { camera1.Reset(engine::Camera::Main(world())); }

void OffScreenIndicator::UpdatePositionInstantly() {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (camera == nullptr || !arrow) return;
  const engine::Vector2 point = MarkerScreenPoint(*camera, targetWorldPosition);
  arrow->transform().SetPosition({point.x, point.y, 0.0f});
}

void OffScreenIndicator::Update() {
  if (!camera1 || !arrow) return;
  const engine::Vector2 wanted = MarkerScreenPoint(*camera1, targetWorldPosition);
  const float t = engine::Mathf::Clamp(smoothSpeed * world().time().deltaTime, 0.0f, 1.0f);
  const engine::Vector3 current = arrow->transform().position();
  arrow->transform().SetPosition(
      {current.x + (wanted.x - current.x) * t, current.y + (wanted.y - current.y) * t, 0.0f});
}

}  // namespace game
