#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine::detail {

// World-space poses of the transforms that have been asked for one, kept until the transform or one of its
// ancestors changes. A transform holds the index of its entry; one never asked keeps none, so objects that
// nobody reads in world space cost nothing here.
class PoseCache {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Entry {
    Matrix4x4 localToWorld{1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 lossyScale{1.0f};
    // Through the parent's matrix; a root's is its local position and is not kept.
    Vector3 position{0.0f};
    bool matrixValid = false;
    bool rotationValid = false;
    bool scaleValid = false;
    bool positionValid = false;

    bool anyValid() const { return matrixValid || rotationValid || scaleValid || positionValid; }
    void Invalidate() { matrixValid = rotationValid = scaleValid = positionValid = false; }
  };

  std::uint32_t Acquire() {
    if (!free_.empty()) {
      const std::uint32_t index = free_.back();
      free_.pop_back();
      entries_[index] = Entry{};
      return index;
    }
    entries_.emplace_back();
    return static_cast<std::uint32_t>(entries_.size() - 1);
  }
  void Release(std::uint32_t index) { free_.push_back(index); }
  Entry& operator[](std::uint32_t index) { return entries_[index]; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine::detail
