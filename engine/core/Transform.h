#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/detail/PoseCache.h"
#include "engine/math/MathTypes.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject relative to its parent. Y up, Z forward, X right; Euler angles
// in degrees (Z, then X, then Y).
class Transform final : public Component {
 public:
  // A Transform lives in its object's block, which goes with the object.
  static void operator delete(void*) noexcept {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& value);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& value);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& value);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // Product of the scales up the hierarchy (exact without rotated non-uniform scales).
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* parent() const;
  Transform& root() const;
  // Moves this object under parent (nullptr: to the root of its scene). A parent in another scene moves the
  // subtree to that scene. A cycle is refused with an error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name path, e.g. "Body/Weapon"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Transforms cannot be disabled or removed.
  using Component::enabled;

 private:
  friend class GameObject;

  Transform() = default;
  ~Transform() override;
  // Tells the world, and drops the cached world-space pose of this transform and of its descendants.
  void NotePoseChange() const;
  void InvalidatePoses() const;
  // This transform's cache entry, made on first use.
  detail::PoseCache::Entry& Pose() const;

  Vector3 localPosition_{0.0f, 0.0f, 0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
