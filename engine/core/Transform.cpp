/*
 * Keeps a transform's local position, rotation and scale, and derives world-space values by
 * walking up the parents. Derived values are stored in an entry of the world's pose cache, filled
 * one value at a time on reading and invalidated down the subtree when a pose changes. World-space
 * setters convert their argument into the parent's space and write only local values. SetParent
 * moves the owning GameObject between lists and can recompute the local values so that the object
 * stays where it was.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {

// A divisor of practically zero gives 0 instead of infinity or NaN: 3 / 2 is 1.5, 3 / 0 is 0.
float SafeDivide(float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; }

}  // namespace

Transform::~Transform() {
  static_assert(detail::PoseCache::kNone == Component::kNoSlot, "a Transform without a cache entry has no slot");
  if (slot_ == detail::PoseCache::kNone) return;
  // The slot is returned through the GameObject and its World, so both must still be reachable
  // when a transform that has a slot is destroyed.
  gameObject().world().poseCache_.Release(slot_);
  slot_ = detail::PoseCache::kNone;
}

// Takes a slot on first use, so a transform whose world pose is never read costs no entry. The
// returned reference must not be held across a call that may acquire another slot.
detail::PoseCache::Entry& Transform::Pose() const {
  detail::PoseCache& cache = gameObject().world().poseCache_;
  if (slot_ == detail::PoseCache::kNone) const_cast<Transform*>(this)->slot_ = cache.Acquire();
  return cache[slot_];
}

// A cached pose is valid only while its parent's is, so a walk can stop at a transform with nothing cached:
// nothing below it has anything cached either.
void Transform::InvalidatePoses() const {
  if (slot_ == detail::PoseCache::kNone) return;
  detail::PoseCache::Entry& entry = gameObject().world().poseCache_[slot_];
  // This also makes repeated changes cheap: moving a parent ten times with no read in between
  // walks its children at most once.
  if (!entry.anyValid()) return;
  entry.Invalidate();
  for (const auto& child : gameObject().children()) child->transform().InvalidatePoses();
}

void Transform::NotePoseChange() const {
  gameObject().world().NotePoseChange();
  InvalidatePoses();
}

void Transform::SetLocalPosition(const Vector3& value) {
  localPosition_ = value;
  NotePoseChange();
}

void Transform::SetLocalScale(const Vector3& value) {
  localScale_ = value;
  NotePoseChange();
}

void Transform::SetLocalRotation(const Quaternion& value) {
  // Stored at unit length, so repeated relative rotations do not let rounding errors build up.
  localRotation_ = glm::normalize(value);
  NotePoseChange();
}

Vector3 Transform::localEulerAngles() const { return Quat::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = Quat::Euler(degrees);
  NotePoseChange();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p != nullptr ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform&>(*t);
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  // A root's position is its local one, so it needs no entry.
  if (p == nullptr) return localPosition_;
  if (const detail::PoseCache::Entry& pose = Pose(); pose.positionValid) return pose.position;
  // This caches the parent's matrix on the way, which gives the position cached below a valid
  // entry above it.
  const Vector3 value = p->TransformPoint(localPosition_);
  detail::PoseCache::Entry& entry = Pose();
  entry.position = value;
  entry.positionValid = true;
  return value;
}

void Transform::SetPosition(const Vector3& value) {
  const Transform* p = parent();
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
  // 0).
  localPosition_ = p != nullptr ? p->InverseTransformPoint(value) : value;
  NotePoseChange();
}

// Each of the three world-space values is cached at every level, roots included, so that a valid entry always
// has valid entries above it. The entry is looked up again after the parent's: that may have grown the pool.
Quaternion Transform::rotation() const {
  if (const detail::PoseCache::Entry& pose = Pose(); pose.rotationValid) return pose.rotation;
  const Transform* p = parent();
  // The local rotation applies first, then the parent's; scale plays no part.
  const Quaternion value = p != nullptr ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
  detail::PoseCache::Entry& entry = Pose();
  entry.rotation = value;
  entry.rotationValid = true;
  return value;
}

void Transform::SetRotation(const Quaternion& value) {
  const Transform* p = parent();
  // Removes the parent's rotation from the left, the reverse of how rotation() combines them:
  // under a parent turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
  localRotation_ = glm::normalize(p != nullptr ? glm::inverse(p->rotation()) * value : value);
  NotePoseChange();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const { return Quat::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  if (const detail::PoseCache::Entry& pose = Pose(); pose.scaleValid) return pose.lossyScale;
  const Transform* p = parent();
  // Multiplied axis by axis, so the skew of a rotated child under an unevenly scaled parent is not
  // expressed; the matrix does carry it.
  const Vector3 value = p != nullptr ? p->lossyScale() * localScale_ : localScale_;
  detail::PoseCache::Entry& entry = Pose();
  entry.lossyScale = value;
  entry.scaleValid = true;
  return value;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

Matrix4x4 Transform::localToWorldMatrix() const {
  if (const detail::PoseCache::Entry& pose = Pose(); pose.matrixValid) return pose.localToWorld;
  // Read right to left: scale, rotate, translate. With scale 2, no rotation and position x = 5,
  // local x = 1 becomes 2 and then 7.
  Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4x4(1.0f), localScale_);
  const Transform* p = parent();
  if (p != nullptr) local = p->localToWorldMatrix() * local;
  detail::PoseCache::Entry& entry = Pose();
  entry.localToWorld = local;
  entry.matrixValid = true;
  return local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // The fourth component 1 lets the translation apply; TransformVector passes 0 to leave it out.
  return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

// Undone step by step rather than through the inverse matrix, so a zero scale gives zero instead of NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  const Transform* p = parent();
  // The outermost ancestor is undone first, then each level down to this one, where translation,
  // rotation and scale come off in that order.
  Vector3 local = p != nullptr ? p->InverseTransformPoint(point) : point;
  local = glm::inverse(localRotation_) * (local - localPosition_);
  return {SafeDivide(local.x, localScale_.x), SafeDivide(local.y, localScale_.y), SafeDivide(local.z, localScale_.z)};
}

// Rotation only, so the length is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  const Transform* p = parent();
  Vector3 local = p != nullptr ? p->InverseTransformVector(vector) : vector;
  local = glm::inverse(localRotation_) * local;
  return {SafeDivide(local.x, localScale_.x), SafeDivide(local.y, localScale_.y), SafeDivide(local.z, localScale_.z)};
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // In Self space the offset is turned but not scaled: (0, 0, 1) moves one world unit along
  // forward() even on an object scaled by 5.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion delta = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation is left alone.
  if (Vec::SqrMagnitude(direction) < 1e-10f) return;
  SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const GameObject& go = gameObject();
  // The child list may be absent, which reads as having no children.
  if (index < 0 || !go.children_) return nullptr;
  GameObject* child = go.children_->At(static_cast<std::size_t>(index));
  return child != nullptr ? &child->transform() : nullptr;
}

// Follows names separated by slashes, one level of children each. "arm/hand" first looks for "arm"
// with "hand" left over, then for "hand" among that child's children. An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject().children()) {
      if (child->name() == part) {
        next = &child->transform();
        // The first match is final: with two children named "arm", the second is not searched even
        // if only it has a "hand".
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  if (go.tearingDown_) return;
  GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
  if (target == go.parent_) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("Cannot make '" + go.name() + "' a child of its own descendant '" + target->name() + "'");
    return;
  }
  // Read before any link changes; afterwards these would be worked out against the new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  ++go.world().reparentCount_;
  go.world().NoteStructureChange();
  GameObject* oldParent = go.parent_;
  // Must run before the move, while the cached values still belong to the old chain of parents.
  NotePoseChange();
  detail::ObjectList& from = go.siblings();
  // Between the two lists this local is the object's only owner.
  std::unique_ptr<GameObject> owned = from.Take(go);
  go.world().SlotReleased(from, oldParent, *go.scene_);
  if (target != nullptr) {
    go.parent_ = target;
    if (target->scene_ != go.scene_) go.SetSceneRecursive(*target->scene_);
    target->childList().PushBack(std::move(owned));
  } else {
    go.parent_ = nullptr;
    // Detaching leaves the object in its current scene, as a root.
    go.scene_->roots_.PushBack(std::move(owned));
  }
  if (worldPositionStays) {
    // Without this step the local values stay as they are and the object shifts with its new
    // parent.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scaled by 2 becomes a local 3; an axis the parent flattens
    // to 0 gets 0. The field is written directly, relying on the invalidation below.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
  }
  // Under a new parent, whatever was read since the move is stale.
  InvalidatePoses();
  go.RefreshActive();
}

int Transform::GetSiblingIndex() const {
  GameObject& go = gameObject();
  return static_cast<int>(go.siblings().IndexOf(go));
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  // Clamped before the cast, since -1 as a size_t would be a huge index.
  go.siblings().MoveTo(go, static_cast<std::size_t>(std::max(index, 0)));
  go.world().NoteStructureChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject().siblings().size()) - 1); }

}  // namespace engine
