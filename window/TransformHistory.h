#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/MathTypes.h"

namespace engine {
class Transform;
}  // namespace engine

namespace window {

// Where a drawn object was and is.
struct DrawnPose {
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The poses drawn transforms had before the last world step, so a frame drawn between two fixed steps shows
// them part of the way from there to where they are now. A transform first seen after the step (or one
// destroyed and replaced at the same address) is drawn where it is.
class TransformHistory {
 public:
  // Forgets what it had and remembers the current poses of `transforms` (called just before a step).
  template <class Range>
  void Capture(const Range& transforms) {
    previous_.clear();
    for (const engine::Transform* t : transforms) Remember(*t);
  }
  void Remember(const engine::Transform& transform);

  // The pose at `alpha` of the way (0..1) from the captured pose to the current one.
  DrawnPose Interpolated(const engine::Transform& transform, float alpha) const;

 private:
  struct Entry {
    DrawnPose pose;
    std::weak_ptr<const void> alive;
  };
  std::unordered_map<const engine::Transform*, Entry> previous_;
};

}  // namespace window
