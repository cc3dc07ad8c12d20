#pragma once

#include <cstdint>

#include "engine/physics/AgentShape.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0u;
}

// An upright capsule moved only by Move: a kinematic sweep that slides along solid colliders of colliding
// layers (triggers are passed through), climbs steps up to stepOffset and walkable slopes up to slopeLimit.
// The Transform stays the truth: a position set directly is where the next Move starts from. The capsule
// ignores the object's rotation; scale stretches it (radius by the larger of X and Z).
class CharacterController final : public Collider {
 public:
  // Moves by `motion` (world units, not per second) and reports what the capsule touched.
  CollisionFlags Move(const Vector3& motion);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // Displacement of the last Move divided by the frame's delta time.
  Vector3 velocity() const { return velocity_; }

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& value);
  float height() const { return shape_.height; }
  void SetHeight(float value);
  float radius() const { return shape_.radius; }
  void SetRadius(float value);
  // Steepest walkable slope, degrees.
  float slopeLimit() const { return shape_.maxSlope; }
  void SetSlopeLimit(float degrees) { shape_.maxSlope = degrees; }
  float stepOffset() const { return shape_.maxClimb; }
  void SetStepOffset(float value) { shape_.maxClimb = value < 0.0f ? 0.0f : value; }
  // Gap kept between the capsule and what it touches.
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float value) { skinWidth_ = value < 0.0001f ? 0.0001f : value; }
  // Moves shorter than this are ignored.
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float value) { minMoveDistance_ = value < 0.0f ? 0.0f : value; }

  ColliderGeometry geometry() const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center_);
    v("height", shape_.height);
    v("radius", shape_.radius);
    v("slopeLimit", shape_.maxSlope);
    v("stepOffset", shape_.maxClimb);
    v("skinWidth", skinWidth_);
    v("minMoveDistance", minMoveDistance_);
  }

 private:
  Vector3 center_{0.0f, 0.0f, 0.0f};
  // stepOffset is its maxClimb, slopeLimit its maxSlope.
  AgentShape shape_{.maxClimb = 0.3f};
  float skinWidth_ = 0.01f;
  float minMoveDistance_ = 0.0f;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
