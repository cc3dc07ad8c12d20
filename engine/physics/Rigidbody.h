#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/EnumName.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderBody;
}

// Freeze flags (world axes); combine with | and test with HasConstraint.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
inline std::span<const EnumName<RigidbodyConstraints>> EnumNames(RigidbodyConstraints) {
  static constexpr EnumName<RigidbodyConstraints> names[] = {{RigidbodyConstraints::None, "None"},
                                                             {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                                                             {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                                                             {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                                                             {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                                                             {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                                                             {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                                                             {RigidbodyConstraints::FreezePosition, "FreezePosition"},
                                                             {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                                                             {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
  return names;
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) == static_cast<std::uint32_t>(flags);
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the colliders on its object and below move. A dynamic body is simulated through one collider: the
// first enabled box, sphere or capsule in its subtree (hierarchy order) that moves with it; the physics step
// moves the Rigidbody's object, and a Transform moved by code teleports the body. Further colliders follow
// their Transforms as kinematic ones (synced before each step). A kinematic body only follows its Transform.
// Velocities are kept while the body has no collider to simulate.
class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float value);
  // Linear and angular drag per second.
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints value);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  // Degrees per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& value);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Simulated right now (a dynamic body with a collider, enabled and active).
  bool isSimulated() const { return main_ != nullptr; }

  template <class V>
  void Reflect(V& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void PushSettings();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{0.0f, 0.0f, 0.0f};
  Vector3 angularVelocity_{0.0f, 0.0f, 0.0f};
  // Continuous force and acceleration wait here for the next step.
  Vector3 pendingForce_{0.0f, 0.0f, 0.0f};
  bool queuedForce_ = false;  // in the physics world's list of pending forces
  PhysicsWorld* physics_ = nullptr;
  detail::ColliderBody* main_ = nullptr;
};

}  // namespace engine
