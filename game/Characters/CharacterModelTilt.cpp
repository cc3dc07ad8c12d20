/*
 * Turns the horizontal direction from the camera to this object into a pitch and a roll and sets
 * them, with the root's yaw, as the model's rotation. Start fills the references left empty;
 * LateUpdate then rebuilds the rotation from the root each time, so the tilt never accumulates.
 */
#include "game/Characters/CharacterModelTilt.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace game {
namespace {

// On the horizontal plane and normalised; zero when (almost) vertical.
engine::Vector3 Flat(engine::Vector3 direction) {
  direction.y = 0.0f;
  const float length = engine::Vec::Magnitude(direction);
  // A zero result makes both dot products in LateUpdate zero, so a camera straight above gives no
  // tilt instead of a division by almost nothing.
  return length < 0.00001f ? engine::Vec::zero : direction / length;
}

}  // namespace

void CharacterModelTilt::Start() {
  engine::Camera* camera = engine::Camera::Main(world());
  if (camera == nullptr) {
    // A camera that is switched off still gives the angle.
    const std::vector<engine::Camera*> any = world().FindObjectsByType<engine::Camera>(true);
    if (!any.empty()) camera = any.front();
  }
  mainCamera.Reset(camera);
  if (!characterRoot) characterRoot.Reset(transform().parent());
  if (!modelTransform) modelTransform.Reset(&transform());
}

void CharacterModelTilt::LateUpdate() {
  if (!characterRoot || !modelTransform || !mainCamera) return;
  const engine::Transform& root = *characterRoot;
  const float yaw = engine::Quat::ToEuler(root.rotation()).y;
  const engine::Vector3 view = Flat(transform().position() - mainCamera->transform().position());
  const engine::Vector3 forward = Flat(root.forward());
  const engine::Vector3 right = Flat(root.right());
  // Both vectors have length 1 or 0, so the product stays within -1..1: at a tiltAngle of 15,
  // facing straight away gives 15, facing the camera -15, sideways 0.
  const float pitch = engine::Vec::Dot(view, forward) * tiltAngle;
  const float roll = -engine::Vec::Dot(view, right) * tiltAngle;
  modelTransform->SetRotation(engine::Quat::Euler(pitch, yaw, roll));
}

}  // namespace game
